#pragma once

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/geometry/rect.h"

namespace lumbra {

inline constexpr double kRadiansPerDegree = std::numbers::pi / 180;

/// Takes the points of an upright figure (y up) to the window (y down): turned counterclockwise, then moved to
/// `origin`.
class Placement {
 public:
  Placement(D_DOT origin, double degrees)
      : origin_(origin), cos_(std::cos(degrees * kRadiansPerDegree)), sin_(std::sin(degrees * kRadiansPerDegree)) {}

  D_DOT operator()(D_DOT point) const {
    return {origin_.x + point.x * cos_ - point.y * sin_, origin_.y - point.x * sin_ - point.y * cos_};
  }

  /// The bounds of a placed rectangle.
  D_RECT Bounds(const D_RECT& rect) const {
    D_RECT bounds = D_RECT::Nothing();
    for (const double x : {rect.xmin, rect.xmax}) {
      for (const double y : {rect.ymin, rect.ymax}) bounds.Include((*this)({x, y}));
    }
    return bounds;
  }

 private:
  D_DOT origin_;
  double cos_;
  double sin_;
};

/// The angle, counterclockwise as it is seen, of a direction in the window.
inline double DegreesOf(D_DOT direction) { return std::atan2(-direction.y, direction.x) / kRadiansPerDegree; }

/// A closed ring of `pieces` straight pieces.
inline std::vector<D_DOT> CircleRing(D_DOT center, double radius, int pieces) {
  std::vector<D_DOT> ring;
  for (int i = 0; i < pieces; ++i) ring.push_back(Placement(center, 360.0 * i / pieces)({radius, 0}));
  ring.push_back(ring.front());
  return ring;
}

}  // namespace lumbra
