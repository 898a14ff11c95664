/*
 * Converts between colours and the numbers that symbol records hold, by a search of the palette
 * and otherwise by arithmetic on the channels.
 */
#include "platform/display/driver/color_library.h"

#include <algorithm>
#include <array>

namespace lumbra {
namespace {

// A colour's number is its position plus 1, so white at index 8 is `kWhiteColorNo`, 9. Inserting
// or moving an entry would renumber those after it.
constexpr std::array<COLORREF, kPaletteSize> kPalette{
    RGB(0, 0, 0),        // Black.
    RGB(96, 108, 118),   // Slate.
    RGB(176, 48, 150),   // Magenta.
    RGB(255, 214, 64),   // Yellow.
    RGB(32, 112, 208),   // Blue.
    RGB(224, 48, 48),    // Red.
    RGB(40, 160, 80),    // Green.
    RGB(245, 140, 30),   // Orange.
    RGB(255, 255, 255),  // White.
    RGB(0, 172, 193),    // Cyan.
    RGB(140, 94, 60),    // Brown.
    RGB(112, 72, 200),   // Violet.
    RGB(190, 194, 198),  // Grey.
    RGB(178, 214, 238),  // Water.
    RGB(206, 230, 196),  // Grass.
    RGB(236, 230, 216),  // Sand.
};

constexpr int32_t kFirstTrueColor = 0x01000000;
constexpr int32_t kLastTrueColor = 0x01FFFFFF;

/// Between 0xBBGGRR and 0xRRGGBB.
constexpr uint32_t SwapRedAndBlue(uint32_t color) {
  // Rebuilding from three channels also drops the top byte, which marks a true colour number.
  const Color channels = Color::From(color);
  return RGB(channels.blue, channels.green, channels.red);
}

}  // namespace

int32_t GetColorNoByCOLORREF(COLORREF color) {
  // The palette goes first, so its colours get their short numbers. Any other is built from its
  // channels: RGB(16, 32, 48) is 0x302010 as a COLORREF and becomes 0x01102030.
  const auto found = std::ranges::find(kPalette, color);
  if (found != kPalette.end()) return static_cast<int32_t>(found - kPalette.begin()) + 1;
  return kFirstTrueColor + static_cast<int32_t>(SwapRedAndBlue(color));
}

COLORREF GetCOLORREFByColorNo(int32_t number, COLORREF fallback) {
  if (number >= 1 && number <= kPaletteSize) return kPalette[number - 1];
  // 0, negative numbers and those between the palette and 0x01000000 give the fallback.
  return number >= kFirstTrueColor && number <= kLastTrueColor ? SwapRedAndBlue(number) : fallback;
}

}  // namespace lumbra
