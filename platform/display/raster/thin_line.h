#pragma once

#include <span>

#include "platform/display/raster/image.h"
#include "platform/geometry/rect.h"

namespace lumbra {

/// A line one pixel wide, which is most of a zoomed-out map, drawn without a polygon rasterizer. `clip` must lie inside
/// the image. Which pixels a line takes does not depend on the clip, so neighbouring images join.
void DrawThinLine(Image& image, const RECT& clip, std::span<const D_DOT> points, Color color, bool smooth);
/// Each line in turn, where `runs` counts their points; stops at a count that `points` do not cover.
void DrawThinLines(Image& image, const RECT& clip, std::span<const D_DOT> points, std::span<const int32_t> runs,
                   Color color, bool smooth);

/// The pixel that holds a coordinate within a few million pixels of the image.
inline int PixelOf(double coordinate) {
  // Truncation floors what is positive. The fraction keeps a whole number that arithmetic left a hair short.
  constexpr int kBias = 1 << 22;
  return static_cast<int>(coordinate + (kBias + 1.0 / 1024)) - kBias;
}

}  // namespace lumbra
