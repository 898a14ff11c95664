#pragma once

#include <bit>
#include <cstdint>

#include "platform/display/raster/color.h"

namespace lumbra {

inline constexpr unsigned kOpaque = 255;

/// The product of two fractions of 255.
constexpr unsigned MultiplyAlpha(unsigned a, unsigned b) { return (a * b + kOpaque / 2) / kOpaque; }

/// `share` 255ths of `over` and the rest of `under`, opaque.
inline Color Mix(Color under, Color over, unsigned share) {
  constexpr uint32_t kRedAndBlue = 0x00FF00FF;
  constexpr uint32_t kGreen = 0x0000FF00;
  constexpr uint32_t kAlpha = 0xFF000000;

  // In 256ths, two channels share one multiplication and a shift divides.
  const uint32_t weight = share + (share >> 7);
  const auto a = std::bit_cast<uint32_t>(under);
  const auto b = std::bit_cast<uint32_t>(over);
  const uint32_t red_and_blue = ((a & kRedAndBlue) * (256 - weight) + (b & kRedAndBlue) * weight) >> 8;
  const uint32_t green = ((a & kGreen) * (256 - weight) + (b & kGreen) * weight) >> 8;
  return std::bit_cast<Color>((red_and_blue & kRedAndBlue) | (green & kGreen) | kAlpha);
}

/// Lays `color` over a pixel with the given alpha in place of its own.
inline void Blend(Color& pixel, Color color, unsigned alpha) {
  if (pixel.alpha == kOpaque) {
    pixel = Mix(pixel, color, alpha);
  } else if (alpha > 0) {
    const unsigned total = alpha + MultiplyAlpha(pixel.alpha, kOpaque - alpha);
    pixel = Mix(pixel, color, alpha * kOpaque / total);
    pixel.alpha = static_cast<uint8_t>(total);
  }
}

}  // namespace lumbra
