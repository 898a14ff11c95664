#pragma once

#include <cstdint>

namespace lumbra {

/// An opaque colour as 0x00BBGGRR.
using COLORREF = uint32_t;

constexpr COLORREF RGB(uint8_t red, uint8_t green, uint8_t blue) { return red | green << 8 | blue << 16; }

/// A colour with straight (not premultiplied) alpha, in the byte order of an image's pixels.
struct alignas(uint32_t) Color {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  uint8_t alpha = 255;

  static constexpr Color From(COLORREF color, uint8_t alpha = 255) {
    return {static_cast<uint8_t>(color), static_cast<uint8_t>(color >> 8), static_cast<uint8_t>(color >> 16), alpha};
  }

  constexpr COLORREF ToCOLORREF() const { return RGB(red, green, blue); }

  friend constexpr bool operator==(Color, Color) = default;
};

/// Pixels of one colour, alpha included, that become another.
struct ColorChange {
  Color from;
  Color to;
};

inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kWhite{255, 255, 255};
inline constexpr Color kTransparent{0, 0, 0, 0};

}  // namespace lumbra
