/*
 * Converts points between degrees and the plane in which tiles are drawn. Without a projection
 * that is a formula on the sphere; with one, points pass through a Gauss transformer and then
 * through a similarity held in two complex numbers. The constructor must set up the transformer
 * before FitTo, which projects the control points through it. ToDegrees undoes the same steps in
 * reverse order, and Bound sends an outline through FromDegrees.
 */
#include "suite/tiles/tile_plane.h"

#include <fmt/format.h>

#include <cmath>
#include <numbers>

#include "platform/object/text.h"

namespace lumbra {
namespace {

using Complex = std::complex<double>;

constexpr double kRadiansPerDegree = std::numbers::pi / 180;
constexpr double kSphereRadius = 6378137;
constexpr double kHalfWorld = std::numbers::pi * kSphereRadius;
constexpr D_DOT kNowhere{HUGE_VAL, HUGE_VAL};

// Beyond these degrees from its meridian and from the equator, a transverse Mercator picture is of no use.
constexpr double kUsefulLongitudes = 30;
constexpr double kUsefulLatitudes = 80;

Complex AsComplex(D_DOT point) { return {point.x, point.y}; }
D_DOT AsPoint(Complex number) { return {number.real(), number.imag()}; }

D_DOT MercatorOf(D_DOT degrees) {
  // The tangent grows without limit towards a pole, so a pole has no place on the map.
  if (std::abs(degrees.y) >= 90) return kNowhere;
  return {kSphereRadius * degrees.x * kRadiansPerDegree,
          kSphereRadius * std::asinh(std::tan(degrees.y * kRadiansPerDegree))};
}

D_DOT DegreesOfMercator(D_DOT metres) {
  return {metres.x / kSphereRadius / kRadiansPerDegree,
          std::atan(std::sinh(metres.y / kSphereRadius)) / kRadiansPerDegree};
}

const Ellipsoid& EllipsoidNamed(std::string_view name) {
  for (const Ellipsoid& ellipsoid : kEllipsoids) {
    if (EqualsNoCase(ellipsoid.name, Trim(name))) return ellipsoid;
  }
  // An unknown name silently gets the first ellipsoid, which is also the one in the default
  // settings.
  return kEllipsoids[0];
}

}  // namespace

D_DOT WorldOfDegrees(D_DOT degrees) {
  const D_DOT metres = MercatorOf(degrees);
  // Mercator metres grow northwards from the centre, while the square counts downwards from its
  // top. Longitude 90 on the equator becomes (0.75, 0.5).
  return {(1 + metres.x / kHalfWorld) / 2, (1 - metres.y / kHalfWorld) / 2};
}

TilePlane::TilePlane(const ServiceSettings& settings)
    : projected_(settings.projected), restore_box_(RestoreBoxNumbers(settings.restore_box)) {
  if (!projected_) return;

  const GaussPlane& plane = settings.IsFitted() ? settings.fitted : settings.gauss;
  ProjectOnto(plane);
  if (settings.IsFitted() && !settings.pairs.empty()) FitTo(settings.pairs);
  // The offset comes off after the fit, because FitTo assigns shift_ anew and would discard it.
  shift_ -= AsComplex(plane.offset);
}

void TilePlane::ProjectOnto(const GaussPlane& plane) {
  const Ellipsoid& ellipsoid = EllipsoidNamed(plane.ellipsoid);
  const std::string shape = fmt::format("+a={} +rf={}", ellipsoid.major_axis, ellipsoid.inverse_flattening);
  const auto degrees = MAP_SRSstruct::From("+proj=longlat " + shape);
  // Both systems get the same ellipsoid numbers, so the step between them is a pure projection.
  // The central meridian lies at x = 500000.
  const auto metres = MAP_SRSstruct::From(fmt::format("+proj=tmerc +lon_0={} +x_0=500000 {}", plane.meridian, shape));
  // On failure gauss_ gets neither system; both conversions ask IsActive before they use it.
  if (!degrees || !metres) return;

  meridian_ = plane.meridian;
  gauss_.SetSource(*degrees);
  gauss_.SetTarget(*metres);
}

void TilePlane::FitTo(std::span<const ControlPoint> pairs) {
  std::vector<D_DOT> projected;
  for (const ControlPoint& pair : pairs) projected.push_back(pair.degrees);
  gauss_.Project(projected);

  Complex from_centre;
  Complex to_centre;
  for (size_t index = 0; index < pairs.size(); ++index) {
    from_centre += AsComplex(projected[index]) / static_cast<double>(pairs.size());
    to_centre += AsComplex(pairs[index].map) / static_cast<double>(pairs.size());
  }

  Complex agreement;
  double spread = 0;
  for (size_t index = 0; index < pairs.size(); ++index) {
    const Complex from = AsComplex(projected[index]) - from_centre;
    // The best turn is the sum of conj(from) * to over the sum of |from|², one complex number for
    // both rotation and scale. If 1 and -1 should go to 2i and -2i, agreement is 4i and spread is
    // 2, so turn_ is 2i: a quarter turn at double size.
    agreement += std::conj(from) * (AsComplex(pairs[index].map) - to_centre);
    spread += std::norm(from);
  }

  // Points that all lie in one place, on either side, tell only of a shift.
  constexpr double kLeastSpread = 1e-6;
  // A single pair makes both sums zero, so turn_ stays 1. The second test also keeps turn_ from
  // becoming zero, since ToDegrees divides by it.
  if (spread > kLeastSpread && std::abs(agreement) > kLeastSpread) turn_ = agreement / spread;
  // This choice takes the centre of the projected points exactly to the centre of their twins.
  shift_ = to_centre - turn_ * from_centre;
}

void TilePlane::FromDegrees(std::span<D_DOT> points) {
  if (!projected_) {
    std::ranges::transform(points, points.begin(), MercatorOf);
  } else if (gauss_.IsActive()) {
    gauss_.Project(points);
    for (D_DOT& point : points) point = AsPoint(turn_ * AsComplex(point) + shift_);
  } else {
    std::ranges::fill(points, kNowhere);
  }
}

void TilePlane::ToDegrees(std::span<D_DOT> points) {
  if (!projected_) {
    std::ranges::transform(points, points.begin(), DegreesOfMercator);
  } else if (gauss_.IsActive()) {
    for (D_DOT& point : points) point = AsPoint((AsComplex(point) - shift_) / turn_);
    gauss_.Unproject(points);
  } else {
    std::ranges::fill(points, kNowhere);
  }
}

D_RECT TilePlane::Bound() {
  constexpr D_RECT kMercatorWorld{-kHalfWorld, -kHalfWorld, kHalfWorld, kHalfWorld};
  if (!projected_ && restore_box_.empty()) return kMercatorWorld;

  std::vector<D_DOT> outline;
  if (restore_box_.empty()) {
    // The equator is included because the strip is widest there and narrows towards the poles; the
    // corners alone would give too small a width. For meridian 105 the longitudes are 75 and 135.
    for (const double latitude : {-kUsefulLatitudes, 0.0, kUsefulLatitudes}) {
      outline.push_back({meridian_ - kUsefulLongitudes, latitude});
      outline.push_back({meridian_ + kUsefulLongitudes, latitude});
    }
  } else {
    outline = {{restore_box_[0], restore_box_[1]}, {restore_box_[2], restore_box_[3]}};
  }
  FromDegrees(outline);

  D_RECT bound = D_RECT::Nothing();
  for (const D_DOT point : outline) {
    // The sum is infinite or NaN as soon as either coordinate is, so one test covers both. A
    // single such point gives up the whole outline for the Mercator world.
    if (!std::isfinite(point.x + point.y)) return kMercatorWorld;
    bound.Include(point);
  }
  return bound;
}

}  // namespace lumbra
