#pragma once

#include <cmath>
#include <functional>
#include <span>
#include <vector>

#include "platform/display/raster/image.h"
#include "platform/geometry/rect.h"

// Cuts lines and rings down to a box, so that drawing costs what is seen and not what lies outside.

namespace lumbra {

inline bool IsFinite(D_DOT point) { return std::isfinite(point.x) && std::isfinite(point.y); }

inline double Distance(D_DOT a, D_DOT b) { return std::hypot(b.x - a.x, b.y - a.y); }

inline D_DOT Between(D_DOT a, D_DOT b, double share) { return {a.x + (b.x - a.x) * share, a.y + (b.y - a.y) * share}; }

inline D_RECT BoxOf(const RECT& rect) { return {1.0 * rect.left, 1.0 * rect.top, 1.0 * rect.right, 1.0 * rect.bottom}; }

/// The whole pixels of a box, as far as an image can have them.
RECT PixelsOf(const D_RECT& box);

/// Moves the ends into the box. False when nothing is left, or an end is not finite.
bool ClipSegment(D_DOT& a, D_DOT& b, const D_RECT& box);

/// The ring with what lies outside laid along the box's edges. Empty when a point is not finite.
std::vector<D_DOT> ClipRing(std::span<const D_DOT> ring, const D_RECT& box);

using RunVisitor = std::function<void(std::span<const D_DOT> run)>;

/// Visits each stretch of a line inside the box; with `dashes` (see `Pen`), each dash. The pattern starts at the line's
/// first point, wherever that lies.
void ForEachVisibleRun(std::span<const D_DOT> points, const D_RECT& box, std::span<const double> dashes,
                       const RunVisitor& visit);

/// A place on a line, and the line's direction there as a vector of length 1.
struct Station {
  D_DOT point;
  D_DOT direction{1, 0};
};

double LengthOf(std::span<const D_DOT> points);
/// The place at `distance` from the start of a line of at least one point.
Station StationAt(std::span<const D_DOT> points, double distance);
/// The longest stretch of a line inside the box.
std::vector<D_DOT> LongestVisibleRun(std::span<const D_DOT> points, const D_RECT& box);

}  // namespace lumbra
