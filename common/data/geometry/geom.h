#pragma once

#include <cstdint>
#include <span>

#include "platform/geometry/shapes.h"

namespace lumbra {

/// One ring of points `step` radians apart along an arc. The arc's far end is left out, and in a full circle the first
/// point takes the place of the last. False for an arc shorter than a step, and for steps and angles that are no sane
/// numbers.
bool ArcToPolygon(double step, const D_DOT* centre, double radius, double start_angle, double end_angle, bool clockwise,
                  CPolygon* out);

/// Five points, counter-clockwise from the lower left corner.
bool CSRectToPolygon(const D_RECT* rect, CPolygon* polygon);

/// One plane shape as a polygon, a line and a bounding rectangle at once, so that a query can take the form it needs.
/// A setter refuses a null or empty shape and then changes nothing.
class CQelGeom {
 public:
  enum Kind : int32_t { kCircle = 0, kPolygon = 1, kLine = 2, kRectangle = 3 };

  bool SetCircle(const D_DOT* centre, double radius);
  bool SetPolygon(std::span<const D_DOT> ring);
  /// The line is the first ring.
  bool SetPolygon(const CPolygon* polygon);
  /// The polygon is the line, closed.
  bool SetLine(const CVarLine* line);
  bool SetRect(const D_RECT* rect);

  Kind GetKind() const { return kind_; }
  bool GetPolygon(CPolygon* out) const;
  bool GetLine(CVarLine* out) const;
  bool GetRect(D_RECT* out) const;

  // Of the circle that was set last.
  D_DOT centre() const { return centre_; }
  double radius() const { return radius_; }

 private:
  bool Hold(Kind kind, const CPolygon& polygon);

  Kind kind_ = kPolygon;
  CPolygon polygon_;
  CVarLine line_;
  D_RECT rect_;
  D_DOT centre_;
  double radius_ = 0;
};

}  // namespace lumbra
