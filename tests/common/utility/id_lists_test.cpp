#include "common/utility/id_lists.h"

#include <gtest/gtest.h>

namespace lumbra {
namespace {

using Ids = std::vector<int64_t>;
constexpr int64_t kHuge = int64_t{1} << 40;

TEST(IdLists, ResultsAscendWithoutRepeats) {
  const struct {
    Ids a, b, both, either, just_one, only_a;
  } cases[] = {
      {{5, 3, 9, 3}, {9, 4, 3}, {3, 9}, {3, 4, 5, 9}, {4, 5}, {5}},
      {{}, {7, 2, 7}, {}, {2, 7}, {2, 7}, {}},
      {{}, {}, {}, {}, {}, {}},
      {{-70, 63, 64}, {64}, {64}, {-70, 63, 64}, {-70, 63}, {-70, 63}},
      {{kHuge + 1, kHuge}, {kHuge}, {kHuge}, {kHuge, kHuge + 1}, {kHuge + 1}, {kHuge + 1}},
      // Beside an empty list no trace is needed, so a span too wide for one is no hindrance.
      {{}, {kHuge, 1, kHuge}, {}, {1, kHuge}, {1, kHuge}, {}},
      {{INT64_MAX, -5, -5}, {}, {}, {-5, INT64_MAX}, {-5, INT64_MAX}, {-5, INT64_MAX}},
  };
  for (const auto& c : cases) {
    const auto in_place = [&](auto operation) {
      Ids ids = c.a;
      EXPECT_TRUE(operation(&ids, &c.b, &ids));
      Ids apart = {42};
      EXPECT_TRUE(operation(&c.a, &c.b, &apart));
      EXPECT_EQ(apart, ids);
      return ids;
    };
    EXPECT_EQ(in_place(CTIntersectIDs), c.both);
    EXPECT_EQ(in_place(CTUnionIDs), c.either);
    EXPECT_EQ(in_place(CTXorIDs), c.just_one);
    EXPECT_EQ(in_place(CTSubtractIDs), c.only_a);
    EXPECT_EQ(CTContainsIDs(&c.b, &c.a), c.only_a.empty());
  }
}

TEST(IdLists, RefusesOversizedSpansAndNull) {
  const Ids small = {1};
  Ids out = {42};
  for (const Ids& far : {Ids{kHuge}, Ids{INT64_MIN}, Ids{INT64_MAX, -5}}) EXPECT_FALSE(CTUnionIDs(&small, &far, &out));
  EXPECT_FALSE(CTUnionIDs(&small, nullptr, &out));
  EXPECT_EQ(out, Ids{42});
}

}  // namespace
}  // namespace lumbra
