/*
 * Feeds typed text to the two layer number parsers and compares the numbers, or the refusal, that
 * come back.
 */
#include "suite/shell/view/layer_numbers.h"

#include <gtest/gtest.h>

namespace lumbra {
namespace {

using Renumbering = std::optional<std::pair<int32_t, int32_t>>;

TEST(LayerNumbersTest, RenumberingsAreReadAsTypedOrRefused) {
  // Spaces, commas, the full-width comma and an arrow separate the numbers, so "2 -> -1" still
  // keeps its minus sign. 99999999999 does not fit an int32_t and is refused, not wrapped.
  const std::pair<std::string_view, Renumbering> cases[] = {
      {"2 7", std::pair(2, 7)},  {" 2,7 ", std::pair(2, 7)}, {"2 -> -1", std::pair(2, -1)},
      {"2，7", std::pair(2, 7)}, {"2", std::nullopt},        {"2 7 9", std::nullopt},
      {"a b", std::nullopt},     {"2,", std::nullopt},       {"99999999999 1", std::nullopt},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(ParseRenumbering(text), expected) << text;
  EXPECT_EQ(ParseLayerNumber(" -3 "), -3);
  EXPECT_EQ(ParseLayerNumber("3a"), std::nullopt);
}

}  // namespace
}  // namespace lumbra
