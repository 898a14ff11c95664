/*
 * Rounds and clamps in floating point before any cast to an integer, and unites rectangles by
 * their edges.
 */
#include "common/utility/value_types.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/geometry/shapes.h"

namespace lumbra {

int32_t CTRound(double value) {
  // NaN would pass through the clamp, and casting it to an integer is undefined.
  if (std::isnan(value)) return 0;
  return static_cast<int32_t>(std::clamp<double>(std::floor(value + 0.5), INT32_MIN, INT32_MAX));
}

bool CTConvertVarLineTo2D(CVarLine& line) {
  line.z.clear();
  return true;
}

bool CRectD::IsEmpty() const {
  constexpr double kEpsilon = std::numeric_limits<double>::epsilon();
  return std::abs(width) <= kEpsilon && std::abs(height) <= kEpsilon;
}

CRectD operator|(const CRectD& a, const CRectD& b) {
  if (a.IsEmpty()) return b;
  if (b.IsEmpty()) return a;

  // A rectangle with width but no height is not empty, so a flat line still widens the bounds.
  D_RECT bounds = a;
  bounds.Include(b);
  return bounds;
}

}  // namespace lumbra
