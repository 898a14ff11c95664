#include "platform/display/raster/image.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace lumbra {
namespace {

/// Goes in blocks of a fixed size and by whole words, which lets the compiler take many pixels at a time.
void ChangeWords(std::span<Color> pixels, auto change) {
  constexpr size_t kBlock = 16;

  for (; pixels.size() >= kBlock; pixels = pixels.subspan(kBlock)) {
    uint32_t words[kBlock];
    std::memcpy(words, pixels.data(), sizeof words);
    for (uint32_t& word : words) word = change(word);
    std::memcpy(static_cast<void*>(pixels.data()), words, sizeof words);
  }
  for (Color& pixel : pixels) pixel = std::bit_cast<Color>(change(std::bit_cast<uint32_t>(pixel)));
}

}  // namespace

Image::Image(int width, int height, Color fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), pixels_(static_cast<size_t>(width_) * height_, fill) {}

void Image::Fill(Color color) { std::ranges::fill(pixels_, color); }

void Image::ReplaceColor(Color from, Color to) {
  const auto old_word = std::bit_cast<uint32_t>(from);
  const auto new_word = std::bit_cast<uint32_t>(to);
  ChangeWords(pixels_, [=](uint32_t word) { return word == old_word ? new_word : word; });
}

}  // namespace lumbra
