#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/utility/strings.h"  // Callers write these settings' numbers with DecimalText.
#include "platform/geometry/rect.h"
#include "platform/object/variant.h"

// What a tile service and its projection tool tell each other by named values; see docs/formats/tile-services.md.

namespace lumbra {

inline constexpr std::string_view kBmsProgId = "Varn.Common.QelBMS";
inline constexpr std::string_view kOgcProgId = "Varn.Common.OGC";

/// The "type" of the services that take settings.
inline constexpr std::string_view kConfigurableService = "BMS";

inline constexpr std::string_view kGaussProjection = "GaussCoord";
inline constexpr std::string_view kFittedProjection = "UserDefineCoord";

/// The "restorebox" that stands for none, as an empty one does.
inline constexpr std::string_view kNoRestoreBox = "0";

struct Ellipsoid {
  std::string_view name;
  double major_axis;
  double inverse_flattening;
};

inline constexpr Ellipsoid kEllipsoids[] = {{"CGCS2000", 6378137, 298.257222101},
                                            {"WGS84", 6378137, 298.257223563},
                                            {"BeiJing54", 6378245, 298.3},
                                            {"XiAn80", 6378140, 298.257}};
inline constexpr double kDefaultMeridian = 110;

/// One place as a service and as the vector map know it.
struct ControlPoint {
  D_DOT degrees;
  D_DOT map;

  friend bool operator==(const ControlPoint&, const ControlPoint&) = default;
};

/// A transverse Mercator plane. The offsets are subtracted from its coordinates.
struct GaussPlane {
  std::string ellipsoid;
  double meridian = 0;
  D_DOT offset;
};

/// Where a service's tiles come from, and how they are laid onto the map.
struct ServiceSettings {
  /// Whether the projection is `fitted` to the `pairs`, and not plain `gauss`.
  bool IsFitted() const;

  /// Every key with its value, in the order in which they are exchanged.
  std::vector<std::pair<std::string_view, Variant>> Values() const;
  /// False, and no change, for an unknown key or a value that does not convert to the key's type.
  bool Set(std::string_view key, const Variant& value);

  std::string map_url;
  std::string satellite_url;
  std::string road_name_url;
  /// Longitude and latitude of the north-west and of the south-east corner, separated by spaces.
  std::string restore_box;
  bool projected = false;

  std::string projection;
  GaussPlane gauss;
  /// The one control point from which the offsets of `gauss` were found, and the offsets that the user typed.
  std::string reference_point;
  GaussPlane fitted;
  std::vector<ControlPoint> pairs;
};

/// As "longitude,latitude,x,y".
std::string ControlPointText(const ControlPoint& point);
/// From the first four of the fields, which must be there.
ControlPoint ControlPointOf(const std::vector<std::string>& fields);

/// The four numbers of a "restorebox"; none when it does not have four.
std::vector<double> RestoreBoxNumbers(std::string_view restore_box);

}  // namespace lumbra
