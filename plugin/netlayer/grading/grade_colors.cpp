#include "plugin/netlayer/grading/grade_colors.h"

#include <algorithm>

#include "platform/display/driver/color_library.h"

namespace lumbra {
namespace {

/// Four colour schemes, as 0xRRGGBB.
constexpr uint32_t kPalette[] = {
    0x999933, 0xFFFFCC, 0xCC99CC, 0xCC9966, 0x666666, 0xCC9999, 0xCCCC99, 0x333333, 0x9966CC, 0xCCCC99,
    0x666666, 0xCC9999, 0x996699, 0xCCCC99, 0x669999, 0xCC9966, 0x999999, 0x666666, 0x339966, 0xCCCCCC,
    0x996699, 0x663366, 0x999999, 0xCCCCFF, 0x996699, 0x9999CC, 0xCCCCFF, 0xCCCC99, 0x999999, 0x663300,

    0x6699CC, 0xCCCC99, 0xCCCC99, 0x990033, 0xCCFF66, 0xFF9900, 0x666699, 0x660033, 0x99CC99, 0x663300,
    0xFF9933, 0xFFFF66, 0x990033, 0x006633, 0xCCCC00, 0x660033, 0x999933, 0x660099, 0x993366, 0xCCCC33,
    0x666633, 0x996600, 0xCCCC66, 0x666600, 0x009933, 0xCC9900, 0x666666, 0x666633, 0xCCCC33, 0xCC3366,

    0xFFFFCC, 0xCC9933, 0x336666, 0x336666, 0x996633, 0xCCCC33, 0x336633, 0x990033, 0xFFCC99, 0x333366,
    0x669999, 0x996600, 0x993333, 0xCC9966, 0x003300, 0x336633, 0xCCCC99, 0x333366, 0x663300, 0x999933,
    0x333333, 0x663366, 0x666666, 0x333366, 0x999900, 0x990033, 0xCC99CC, 0x333366, 0x990033, 0xCCCCCC,

    0x333366, 0x99CC33, 0x336699, 0x999999, 0x003366, 0x669999, 0x003399, 0xCCFF99, 0x333333, 0x999933,
    0x336699, 0x333333, 0x666666, 0x99CC33, 0x003366, 0x999999, 0x336699, 0x333333, 0x3366CC, 0xCCCC66,
    0x333300, 0x6699CC, 0x006699, 0x000000, 0x003366, 0xCCCCCC, 0x006699, 0x000000, 0x999999, 0x003366,
};

/// A colour with a component of this or more is too pale for a thin line.
constexpr uint8_t kTooBright = 0xCC;

}  // namespace

void BuildDefaultLayerColors(size_t count, std::vector<int32_t>& colors) {
  for (const uint32_t rgb : kPalette) {
    const uint8_t red = rgb >> 16;
    const uint8_t green = rgb >> 8;
    const uint8_t blue = rgb;
    if (colors.size() >= count || std::max({red, green, blue}) >= kTooBright) continue;

    const int32_t number = GetColorNoByCOLORREF(RGB(red, green, blue));
    if (std::ranges::find(colors, number) == colors.end()) colors.push_back(number);
  }

  for (size_t repeated = 0; colors.size() < count; ++repeated) colors.push_back(colors[repeated]);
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
