#include "common/utility/value_types.h"

#include <gtest/gtest.h>

namespace lumbra {
namespace {

TEST(ValueTypes, RoundsHalvesUpwardsAndSaturates) {
  const std::pair<double, int32_t> cases[] = {
      {2.5, 3}, {-2.5, -2}, {-2.6, -3}, {1e9 + 0.5, 1000000001}, {1e30, INT32_MAX}};
  for (const auto& [value, rounded] : cases) EXPECT_EQ(CTRound(value), rounded) << value;
}

TEST(ValueTypes, ZoomsAboutACentre) {
  CRectD view = D_RECT{10, 10, 14, 16};
  const CPointD centre = view.CenterPoint();
  view.ZoomSize(2, 2);
  view.CenterRect(centre);
  EXPECT_EQ(D_RECT(view), (D_RECT{8, 7, 16, 19}));
}

TEST(ValueTypes, RectangleAlgebra) {
  const CRectD unit(0, 0, 1, 1);
  EXPECT_EQ(unit & CRectD(5, 5, 1, 1), CRectD(5, 5, -4, -4));
  EXPECT_EQ(unit | CRectD(5, 5, 1, 1), CRectD(0, 0, 6, 6));
  EXPECT_EQ(CRectD(9, 9, 1e-17, 0) | unit, unit);
  EXPECT_EQ(CRectD(9, 0, 0, 5) | unit, CRectD(0, 0, 9, 5));
  EXPECT_EQ(unit + CSizeD(1, 2), CRectD(0, 0, 2, 3));
  EXPECT_EQ(unit - CSizeD(1, 2), CRectD(-1, -2, 1, 1));
}

TEST(ValueTypes, Edges) {
  const CRectD unit(0, 0, 1, 1);
  EXPECT_TRUE(unit.PtInRect(0, 0));
  EXPECT_FALSE(unit.PtInRect(1, 0));
  EXPECT_TRUE(unit.RectInRect(unit));
  EXPECT_FALSE(EMIsRectIntersect(unit, {1, 0, 2, 1}));
  EXPECT_TRUE(EMIsRectInRect(unit, {0, 0, 2, 2}));
  EXPECT_FALSE(EMIsRectInRect({0, 0, 2, 2}, unit));
}

}  // namespace
}  // namespace lumbra
