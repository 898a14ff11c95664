#pragma once

#include <memory>

#include "platform/geometry/shapes.h"

namespace lumbra {

/// Whether the shape itself, not just its bounds, meets the rectangle.
bool Intersects(const CGeomBase& geometry, const D_RECT& rect);

/// From the point to the nearest part of the shape: 0 inside a region, infinite for an empty shape.
double Distance(const CGeomBase& geometry, D_DOT point);

/// An area prepared for many tests and cuts. Its boundary belongs to it. Rings may cross themselves; one that has
/// collapsed still meets what its line or point meets. Use it from one thread at a time.
class Region {
 public:
  explicit Region(const CGeomBase& area);
  ~Region();

  bool Intersects(const CGeomBase& geometry) const;
  bool Contains(const CGeomBase& geometry) const;

  /// Cuts at the boundary, into the part inside and the part outside. Either may be null. False when that fails.
  bool Clip(const CGeomBase& lines, CMultiLine* inside, CMultiLine* outside = nullptr) const;
  bool Clip(const CGeomBase& regions, CMultiPolygon* inside, CMultiPolygon* outside = nullptr) const;

 private:
  class Prepared;

  D_RECT bounds_;
  std::unique_ptr<Prepared> prepared_;
};

}  // namespace lumbra
