#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/display/raster/color.h"

namespace lumbra {

/// A rectangle of whole pixels, y down. `right` and `bottom` lie just outside it.
struct RECT {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;

  friend bool operator==(const RECT&, const RECT&) = default;
};

struct POINT {
  int32_t x = 0;
  int32_t y = 0;

  friend bool operator==(const POINT&, const POINT&) = default;
};

/// Pixels of 32 bits, row after row from the top and without padding: the bytes are red, green, blue and straight
/// alpha.
class Image {
 public:
  Image() = default;
  /// A negative side counts as 0.
  Image(int width, int height, Color fill = kTransparent);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return pixels_.empty(); }

  std::span<Color> pixels() { return pixels_; }
  std::span<const Color> pixels() const { return pixels_; }
  Color* row(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
  const Color* row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
  Color at(int x, int y) const { return row(y)[x]; }

  void Fill(Color color);
  /// Changes the pixels that equal `from`, alpha included.
  void ReplaceColor(Color from, Color to);

  friend bool operator==(const Image&, const Image&) = default;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Color> pixels_;
};

}  // namespace lumbra
