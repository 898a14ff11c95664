#pragma once

#include <complex>
#include <span>

#include "platform/geometry/spatial_reference.h"
#include "suite/project/services/service_settings.h"

namespace lumbra {

/// Where longitude and latitude lie in the square of all tiles: 0 to 1, from its north-west corner.
D_DOT WorldOfDegrees(D_DOT degrees);

/// The plane in which tiles are drawn: the services' own spherical Mercator, or the projection of the settings.
/// Points are converted in place, and one that has no place on the other side is not finite afterwards.
class TilePlane {
 public:
  explicit TilePlane(const ServiceSettings& settings);

  void FromDegrees(std::span<D_DOT> points);
  void ToDegrees(std::span<D_DOT> points);

  /// The reset range of the settings, or all that the plane shows well.
  D_RECT Bound();

 private:
  void ProjectOnto(const GaussPlane& plane);
  /// The similarity that takes the projected points nearest to their twins, by least squares.
  void FitTo(std::span<const ControlPoint> pairs);

  bool projected_;
  std::vector<double> restore_box_;
  double meridian_ = 0;
  CoordinateTransformer gauss_;
  // Map point = turn * projected point + shift.
  std::complex<double> turn_ = 1;
  std::complex<double> shift_ = 0;
};

}  // namespace lumbra
