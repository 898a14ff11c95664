#pragma once

#include <cstdint>

#include "platform/display/raster/color.h"

// Symbol records store colours as numbers. The first few name the palette's colours; every other colour has the number
// 0x01RRGGBB. Numbers are stored in files, so neither may ever change.

namespace lumbra {

inline constexpr int32_t kBlackColorNo = 1;
inline constexpr int32_t kWhiteColorNo = 9;
/// The palette has the numbers 1 to this.
inline constexpr int32_t kPaletteSize = 16;

/// At least 1, and different for different colours.
int32_t GetColorNoByCOLORREF(COLORREF color);

/// `fallback` for a number that names no colour.
COLORREF GetCOLORREFByColorNo(int32_t number, COLORREF fallback = RGB(0, 0, 0));

/// The same for a `Painter`.
inline Color ColorOf(int32_t number, Color fallback = kBlack) {
  return Color::From(GetCOLORREFByColorNo(number, fallback.ToCOLORREF()));
}

}  // namespace lumbra
