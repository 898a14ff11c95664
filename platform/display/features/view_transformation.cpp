/*
 * Maps between map coordinates and the pixels of a fixed-size window, from the map position of the
 * window's lower-left corner and a scale in pixels per map unit on each axis. Window y runs down
 * and map y up, so the window conversions flip y, whereas driver coordinates keep it upward and
 * add a fixed offset. The window conversions do not reproject; `ToDriver` does so first, and
 * `SourceRect` goes the other way.
 */
#include "platform/display/features/view_transformation.h"

#include "platform/display/driver/kernel_driver.h"
#include "platform/display/raster/clipping.h"

namespace lumbra {

void ViewTransformation::SetParameters(const ViewParameters& parameters) {
  const D_DOT scale{parameters.scale_x, parameters.scale_y};
  // Unusable parameters leave the view as it was, because `WpToLp` and `SourceRect` divide by the
  // scales.
  if (IsFinite({parameters.origin_x, parameters.origin_y}) && IsFinite(scale) && scale.x > 0 && scale.y > 0) {
    view_ = parameters;
  }
}

void ViewTransformation::ZoomTo(const D_RECT& extent) {
  if (!extent.IsValid()) return;

  // A single point has no size to fit, so the view only moves to it.
  const double units_per_pixel = std::max(extent.Width() / width_, extent.Height() / height_);
  // The tighter axis decides: a 50 by 50 extent in a 200 by 100 window needs 0.5 units per pixel,
  // so the scale is 2.
  const double scale = units_per_pixel > 0 ? 1 / units_per_pixel : view_.scale_x;
  const D_DOT center = extent.Centre();
  SetParameters({center.x - width_ / 2 / scale, center.y - height_ / 2 / scale, scale, scale, view_.extra});
}

D_RECT ViewTransformation::GetMapRect() {
  const D_DOT upper_right = WpToLp({width_, 0});
  return {view_.origin_x, view_.origin_y, upper_right.x, upper_right.y};
}

D_DOT ViewTransformation::LpToWp(D_DOT map_point) {
  return {(map_point.x - view_.origin_x) * view_.scale_x, height_ - (map_point.y - view_.origin_y) * view_.scale_y};
}

D_DOT ViewTransformation::WpToLp(D_DOT window_point) {
  return {window_point.x / view_.scale_x + view_.origin_x, (height_ - window_point.y) / view_.scale_y + view_.origin_y};
}

void ViewTransformation::Project(std::span<D_DOT> points) {
  if (projecting_) projection_.Project(points);
}

D_RECT ViewTransformation::SourceRect(double margin) {
  // The smaller scale gives the larger map distance, so the margin suffices on both axes.
  const D_RECT rect = GetMapRect().Grown(margin / std::min(view_.scale_x, view_.scale_y));
  if (!projecting_ || !projection_.IsActive()) return rect;

  // A view that reaches beyond the source system's part of the world may show any of its features.
  constexpr double kFar = std::numeric_limits<float>::max();
  const D_RECT source = projection_.Unproject(rect);
  const bool known = source.IsValid() && IsFinite({source.Width(), source.Height()});
  return known ? source : D_RECT::Around({}, kFar);
}

void ViewTransformation::ToDriver(std::span<D_DOT> points) {
  Project(points);
  for (D_DOT& point : points) {
    point = {(point.x - view_.origin_x) * view_.scale_x + kDriverOffset.x,
             (point.y - view_.origin_y) * view_.scale_y + kDriverOffset.y};
  }
}

}  // namespace lumbra
