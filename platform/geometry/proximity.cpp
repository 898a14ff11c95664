#include <cmath>

#include "platform/geometry/region.h"

// These run once for every candidate of a select, so they work on the points themselves and build nothing.

namespace lumbra {
namespace {

/// Whether `test` holds for some straight piece of the shape. A lone point is a piece of no length.
template <class Test>
bool AnyPiece(const CGeomBase& geometry, Test test) {
  thread_local Paths paths;
  paths.Clear();
  geometry.AppendTo(paths);

  const bool closed = geometry.Family() == GeomFamily::kRegion;
  bool found = false;
  paths.ForEachRun([&](std::span<const D_DOT> run) {
    D_DOT from = closed ? run.back() : run.front();
    for (const D_DOT to : run) found = found || test(std::exchange(from, to), to);
  });
  return found;
}

bool Covers(const CGeomBase& geometry, D_DOT p) {
  if (geometry.Family() != GeomFamily::kRegion) return false;

  bool inside = false;
  AnyPiece(geometry, [&](D_DOT a, D_DOT b) {
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (b.x - a.x) * (p.y - a.y) / (b.y - a.y)) inside = !inside;
    return false;
  });
  return inside;
}

/// A piece whose bounds meet the rectangle misses it only when all corners lie on one side of it.
bool PieceMeets(D_DOT a, D_DOT b, const D_RECT& rect) {
  D_RECT bounds = D_RECT::Around(a);
  bounds.Include(b);
  const D_RECT r = bounds.Intersection(rect);
  if (!r.IsValid()) return false;

  const auto side = [&](double x, double y) { return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x); };
  const auto [least, most] =
      std::minmax({side(r.xmin, r.ymin), side(r.xmin, r.ymax), side(r.xmax, r.ymin), side(r.xmax, r.ymax)});
  return least <= 0 && most >= 0;
}

double PieceDistance(D_DOT a, D_DOT b, D_DOT p) {
  const D_DOT along{b.x - a.x, b.y - a.y};
  const double length_squared = along.x * along.x + along.y * along.y;
  const double t =
      length_squared > 0 ? std::clamp(((p.x - a.x) * along.x + (p.y - a.y) * along.y) / length_squared, 0.0, 1.0) : 0;
  return std::hypot(a.x + t * along.x - p.x, a.y + t * along.y - p.y);
}

}  // namespace

bool Intersects(const CGeomBase& geometry, const D_RECT& rect) {
  if (!rect.IsValid()) return false;
  return AnyPiece(geometry, [&](D_DOT a, D_DOT b) { return PieceMeets(a, b, rect); }) ||
         Covers(geometry, rect.Centre());
}

double Distance(const CGeomBase& geometry, D_DOT point) {
  if (Covers(geometry, point)) return 0;

  double nearest = std::numeric_limits<double>::infinity();
  AnyPiece(geometry, [&](D_DOT a, D_DOT b) {
    nearest = std::min(nearest, PieceDistance(a, b, point));
    return nearest == 0;
  });
  return nearest;
}

}  // namespace lumbra
