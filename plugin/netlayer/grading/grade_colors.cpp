/*
 * Picks dark, distinct line colours for grades and builds the style that carries one.
 * `BuildDefaultLayerColors` hands the palettes one by one to `AppendPaletteColors`, which parses
 * an entry, skips it when `RgbToHsv` finds it too bright, and turns it into a colour number. The
 * caller's list is input as well as output: what it already holds counts towards the total and is
 * not picked from a palette again.
 */
#include "plugin/netlayer/grading/grade_colors.h"

#include <algorithm>
#include <charconv>

#include "platform/display/driver/color_library.h"

namespace lumbra {
namespace {

using Table = std::string_view[30];

/// Four colour schemes, read in this order.
constexpr Table kPalettes[] = {
    {"#999933", "#FFFFCC", "#CC99CC", "#CC9966", "#666666", "#CC9999", "#CCCC99", "#333333", "#9966CC", "#CCCC99",
     "#666666", "#CC9999", "#996699", "#CCCC99", "#669999", "#CC9966", "#999999", "#666666", "#339966", "#CCCCCC",
     "#996699", "#663366", "#999999", "#CCCCFF", "#996699", "#9999CC", "#CCCCFF", "#CCCC99", "#999999", "#663300"},
    {"#6699CC", "#CCCC99", "#CCCC99", "#990033", "#CCFF66", "#FF9900", "#666699", "#660033", "#99CC99", "#663300",
     "#FF9933", "#FFFF66", "#990033", "#006633", "#CCCC00", "#660033", "#999933", "#660099", "#993366", "#CCCC33",
     "#666633", "#996600", "#CCCC66", "#666600", "#009933", "#CC9900", "#666666", "#666633", "#CCCC33", "#CC3366"},
    {"#FFFFCC", "#CC9933", "#336666", "#336666", "#996633", "#CCCC33", "#336633", "#990033", "#FFCC99", "#333366",
     "#669999", "#996600", "#993333", "#CC9966", "#003300", "#336633", "#CCCC99", "#333366", "#663300", "#999933",
     "#333333", "#663366", "#666666", "#333366", "#999900", "#990033", "#CC99CC", "#333366", "#990033", "#CCCCCC"},
    {"#333366", "#99CC33", "#336699", "#999999", "#003366", "#669999", "#003399", "#CCFF99", "#333333", "#999933",
     "#336699", "#333333", "#666666", "#99CC33", "#003366", "#999999", "#336699", "#333333", "#3366CC", "#CCCC66",
     "#333300", "#6699CC", "#006699", "#000000", "#003366", "#CCCCCC", "#006699", "#000000", "#999999", "#003366"},
};

/// Brighter colours are too pale for a thin line. Compared with a value held as a float, so that a component of 0xCC
/// already counts as too bright.
constexpr double kBrightest = 0.8;

uint8_t HexPair(std::string_view pair) {
  // Stays 0 when the pair does not begin with a hexadecimal digit, as `from_chars` then writes
  // nothing.
  uint8_t value = 0;
  std::from_chars(pair.data(), pair.data() + pair.size(), value, 16);
  return value;
}

}  // namespace

void BuildDefaultLayerColors(size_t count, std::vector<int32_t>& colors) {
  for (const Table& table : kPalettes) {
    if (AppendPaletteColors(count, colors, table)) break;
  }
  // Reads on into what it has itself appended, so the list goes round: three colours and a `count`
  // of 7 give a, b, c, a, b, c, a. The second test stops an empty list, which has nothing to
  // repeat.
  for (size_t repeated = 0; colors.size() < count && repeated < colors.size(); ++repeated)
    colors.push_back(colors[repeated]);
}

bool AppendPaletteColors(size_t count, std::vector<int32_t>& colors, std::span<const std::string_view> table) {
  if (colors.size() >= count) return true;
  for (const std::string_view text : table) {
    const Color color = Color::From(ParseHexColor(text));
    // `#999933` has the value 153 / 255 = 0.6 and stays; `#FFFFCC` has 1 and is skipped.
    if (RgbToHsv(color.red, color.green, color.blue).value > kBrightest) continue;

    const int32_t number = GetColorNoByCOLORREF(color.ToCOLORREF());
    // Compared by number and not by text, so two colours that the library maps to one number are
    // also taken once.
    if (number < 1 || std::ranges::find(colors, number) != colors.end()) continue;
    colors.push_back(number);
    if (colors.size() >= count) return true;
  }
  return false;
}

COLORREF ParseHexColor(std::string_view text) {
  if (text.size() < 6) return 0;
  // Counting from the end skips a leading `#`.
  const std::string_view digits = text.substr(text.size() - 6);
  return RGB(HexPair(digits.substr(0, 2)), HexPair(digits.substr(2, 2)), HexPair(digits.substr(4, 2)));
}

Hsv RgbToHsv(float red, float green, float blue) {
  const float most = std::max({red, green, blue});
  const float least = std::min({red, green, blue});
  const float spread = most - least;
  Hsv hsv{.saturation = most == 0 ? 0 : spread / most, .value = most / 255};
  // A grey has no hue, and its zero spread must not reach the divisions below.
  if (spread == 0) return hsv;

  if (red == most) {
    // The 360 keeps the hue from going negative: (255, 0, 128) gives -30.1 + 360 = 329.9.
    hsv.hue = (green - blue) * 60 / spread + (green < blue ? 360 : 0);
  } else if (green == most) {
    hsv.hue = (blue - red) * 60 / spread + 120;
  } else {
    hsv.hue = (red - green) * 60 / spread + 240;
  }
  return hsv;
}

LINSTYLE_INFOstruct NewGradeStyle(int32_t color) {
  constexpr float kPenWidth = 0.05F;
  constexpr float kPatternScale = 10;
  return {.linstyID = 1,
          .outpenw0 = kPenWidth,
          .outpenw1 = kPenWidth,
          .outpenw2 = kPenWidth,
          .outclr0 = color,
          .xscale = kPatternScale,
          .yscale = kPatternScale};
}

}  // namespace lumbra
