/*
 * Turns a curve given by a kind and eight numbers into a row of points. FlattenCurve reads the
 * numbers as the kind demands and passes them on: circles, ellipses and arcs to EllipticArc,
 * rectangles to their corners, and splines and Béziers to one cubic sampler with different
 * weights. An empty result means an unknown kind or an arc whose angles are not finite.
 */
#include "platform/geometry/curves.h"

#include <cmath>
#include <numbers>

namespace lumbra {
namespace {

using Points = std::vector<D_DOT>;

constexpr double kTurn = 2 * std::numbers::pi;
constexpr int kPiecesPerTurn = 120;
constexpr int kPiecesPerCubic = 32;

/// Into (0, one turn].
double PositiveSweep(double radians) {
  // fmod keeps the sign, so minus a quarter turn becomes three quarters. A sweep of 0 becomes a
  // whole turn.
  const double sweep = std::fmod(radians, kTurn);
  return sweep > 0 ? sweep : sweep + kTurn;
}

Points EllipticArc(D_DOT centre, double x_radius, double y_radius, double start, double sweep) {
  if (!std::isfinite(sweep)) return {};
  // A quarter turn gets 30 pieces and so 31 points. Even the smallest arc has two pieces, which
  // gives it a middle point.
  const int pieces = std::max(2, static_cast<int>(std::ceil(std::abs(sweep) / kTurn * kPiecesPerTurn)));

  Points points;
  for (int piece = 0; piece <= pieces; ++piece) {
    const double angle = start + sweep * piece / pieces;
    points.push_back({centre.x + x_radius * std::cos(angle), centre.y + y_radius * std::sin(angle)});
  }
  // Rounding would leave a whole turn slightly open. The exact comparison works because whole
  // turns are passed as kTurn itself.
  if (std::abs(sweep) == kTurn) points.back() = points.front();
  return points;
}

Points Turned(Points points, D_DOT centre, double radians) {
  for (D_DOT& point : points) point = Rotated(point, centre, radians);
  return points;
}

/// Three points in a row are joined straight.
Points ArcThrough(D_DOT a, D_DOT b, D_DOT c, bool whole_circle) {
  const D_DOT u{b.x - a.x, b.y - a.y};
  const D_DOT v{c.x - a.x, c.y - a.y};
  const double uu = u.x * u.x + u.y * u.y;
  const double vv = v.x * v.x + v.y * v.y;
  const double cross = u.x * v.y - u.y * v.x;
  // The cross product is twice the triangle's area, measured against its sides so that the scale
  // does not matter. The negated comparison also sends NaN and coinciding points this way.
  if (!(std::abs(cross) > 1e-12 * (uu + vv))) return {a, b, c};

  // The centre of the circle through the three points. For (0,0), (1,1) and (2,0) the cross
  // product is -2 and the centre (1,0); the negative sign means clockwise, and the sweep is minus
  // half a turn, by way of (1,1).
  const D_DOT centre{a.x + (v.y * uu - u.y * vv) / (2 * cross), a.y + (u.x * vv - v.x * uu) / (2 * cross)};
  const double radius = std::hypot(a.x - centre.x, a.y - centre.y);
  const double start = std::atan2(a.y - centre.y, a.x - centre.x);
  const double end = std::atan2(c.y - centre.y, c.x - centre.x);
  const double sweep = cross > 0 ? PositiveSweep(end - start) : -PositiveSweep(start - end);

  Points points = EllipticArc(centre, radius, radius, start, whole_circle ? kTurn : sweep);
  if (points.empty()) return points;
  // The ends are set to the given points, so that rounding does not part the arc from its
  // neighbours.
  points.front() = a;
  points.back() = whole_circle ? a : c;
  return points;
}

Points Rectangle(D_DOT from, D_DOT to, D_DOT pivot, double radians) {
  return Turned({from, {to.x, from.y}, to, {from.x, to.y}, from}, pivot, radians);
}

/// A cubic in which four points have the `weights` of each t from 0 to 1.
Points Cubic(const std::array<D_DOT, 4>& control, std::array<double, 4> (*weights)(double t)) {
  // 33 points that start at zero, to which each control point adds its share.
  Points points(kPiecesPerCubic + 1);
  for (int piece = 0; piece <= kPiecesPerCubic; ++piece) {
    const std::array<double, 4> w = weights(static_cast<double>(piece) / kPiecesPerCubic);
    for (size_t i = 0; i < control.size(); ++i) {
      points[piece].x += w[i] * control[i].x;
      points[piece].y += w[i] * control[i].y;
    }
  }
  return points;
}

// The curve starts at the first point and ends at the last; the middle two only pull it.
std::array<double, 4> BezierWeights(double t) {
  const double s = 1 - t;
  return {s * s * s, 3 * s * s * t, 3 * s * t * t, t * t * t};
}

// The curve passes through all four points, at t = 0, 1/3, 2/3 and 1. At t = 1/3, u is 1 and the
// weights are 0, 1, 0, 0.
std::array<double, 4> LagrangeWeights(double t) {
  const double u = 3 * t;
  return {-(u - 1) * (u - 2) * (u - 3) / 6, u * (u - 2) * (u - 3) / 2, -u * (u - 1) * (u - 3) / 2,
          u * (u - 1) * (u - 2) / 6};
}

}  // namespace

// A positive angle turns from the x axis towards the y axis.
D_DOT Rotated(D_DOT point, D_DOT centre, double radians) {
  const double u = point.x - centre.x;
  const double v = point.y - centre.y;
  return {centre.x + u * std::cos(radians) - v * std::sin(radians),
          centre.y + u * std::sin(radians) + v * std::cos(radians)};
}

std::vector<D_DOT> FlattenCurve(LineKind kind, const std::array<double, 8>& p) {
  // The same numbers seen as four points. Kinds that take radii or angles read them from p
  // instead, and for them the later points have no meaning.
  const std::array<D_DOT, 4> at{{{p[0], p[1]}, {p[2], p[3]}, {p[4], p[5]}, {p[6], p[7]}}};
  switch (kind) {
    case LineKind::kCircle:
      return EllipticArc(at[0], p[2], p[2], 0, kTurn);
    case LineKind::kEllipse:
      return Turned(EllipticArc(at[0], p[2], p[3], 0, kTurn), at[0], p[4]);
    case LineKind::kArc:
      // Runs from the first angle to the second with the angle rising: from 350 to 10 degrees is
      // 20 degrees. Equal angles give the whole circle.
      return EllipticArc(at[0], p[2], p[2], p[3], PositiveSweep(p[4] - p[3]));
    case LineKind::kThreePointCircle:
    case LineKind::kThreePointArc:
      return ArcThrough(at[0], at[1], at[2], kind == LineKind::kThreePointCircle);
    case LineKind::kCornerRectangle:
      // The second point is the opposite corner after turning, so it is turned back first. With
      // (0,0), (-1,2) and 90 degrees it becomes (2,1), and the 2 by 1 rectangle is then turned
      // into place.
      return Rectangle(at[0], Rotated(at[1], at[0], -p[4]), at[0], p[4]);
    case LineKind::kCentredRectangle:
      // Before turning, p[3] is the extent along x and p[2] the extent along y.
      return Rectangle({p[0] - p[3] / 2, p[1] - p[2] / 2}, {p[0] + p[3] / 2, p[1] + p[2] / 2}, at[0], p[4]);
    case LineKind::kSpline:
      return Cubic(at, LagrangeWeights);
    case LineKind::kBezier:
      return Cubic(at, BezierWeights);
    default:
      return {};
  }
}

}  // namespace lumbra
