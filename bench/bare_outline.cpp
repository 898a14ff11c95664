/*
 * Maps points from the plane to pixels and draws each three of them as one black line through AGG,
 * with no styles or clipping of its own.
 */
#include "bench/bare_outline.h"

#include <agg_pixfmt_rgba.h>
#include <agg_rasterizer_outline.h>
#include <agg_renderer_primitives.h>

namespace lumbra {

void DrawBareOutlines(Image& image, std::span<const D_DOT> points, const D_RECT& extent) {
  agg::rendering_buffer buffer(&image.row(0)->red, image.width(), image.height(), image.width() * sizeof(Color));
  agg::pixfmt_rgba32 pixels(buffer);
  agg::renderer_base base(pixels);
  agg::renderer_primitives primitives(base);
  agg::rasterizer_outline outline(primitives);
  primitives.line_color(agg::rgba8(0, 0, 0));

  // The width sets the scale for both axes, so the extent should have the image's proportions.
  const double scale = image.width() / extent.Width();
  const auto x = [&](size_t i) { return (points[i].x - extent.xmin) * scale; };
  // Image rows run downwards, so y is measured from the top of the extent.
  const auto y = [&](size_t i) { return (extent.ymax - points[i].y) * scale; };
  // One or two points left over at the end are ignored.
  for (size_t i = 0; i + 2 < points.size(); i += 3) {
    outline.move_to_d(x(i), y(i));
    outline.line_to_d(x(i + 1), y(i + 1));
    outline.line_to_d(x(i + 2), y(i + 2));
  }
}

}  // namespace lumbra
