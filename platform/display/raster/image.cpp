#include "platform/display/raster/image.h"

#include <algorithm>
#include <bit>

namespace lumbra {

Image::Image(int width, int height, Color fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), pixels_(static_cast<size_t>(width_) * height_, fill) {}

void Image::Fill(Color color) { std::ranges::fill(pixels_, color); }

void Image::ReplaceColor(Color from, Color to) {
  // Whole words and no branch, so that the compiler takes many pixels at a time.
  for (Color& pixel : pixels_) {
    const auto word = std::bit_cast<uint32_t>(pixel);
    pixel = std::bit_cast<Color>(word == std::bit_cast<uint32_t>(from) ? std::bit_cast<uint32_t>(to) : word);
  }
}

}  // namespace lumbra
