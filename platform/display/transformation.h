#pragma once

#include <cstdint>
#include <span>

#include "platform/geometry/rect.h"
#include "platform/object/unknown.h"

namespace lumbra {

struct MAP_SRSstruct;

/// What a view shows: map x = device x / scale_x + origin_x, and likewise y, counted up from the lower edge.
struct ViewParameters {
  double origin_x = 0;
  double origin_y = 0;
  /// Pixels for each map unit. `scale_x` is the display scale that layers compare with their limits.
  double scale_x = 1;
  double scale_y = 1;
  /// Kept for the host; drawing does not use it.
  double extra = 0;
};

enum class UnitMode : int32_t {
  /// Symbols grow with the map.
  kMapSize = 0,
  /// Symbol sizes are millimetres on the device.
  kDeviceSize = 1,
  /// As `kMapSize`, and the layers' scale limits hold whatever the device's resolution.
  kAnyResolution = 2,
};

/// Takes a layer's coordinates to the map's (dynamic projection), and the map's to window pixels, y down.
struct ITransformation : Interface<"49E6978D-005B-4992-A8F1-3131420F9139"_guid> {
  virtual ViewParameters GetParameters() = 0;
  /// Ignored unless all values are finite and both scales positive.
  virtual void SetParameters(const ViewParameters& parameters) = 0;
  double GetScale() { return GetParameters().scale_x; }

  /// Centres `extent` at the largest scale, the same on both axes, that shows all of it.
  virtual void ZoomTo(const D_RECT& extent) = 0;
  /// The visible rectangle and its centre, in the map's coordinates.
  virtual D_RECT GetMapRect() = 0;
  virtual D_DOT GetCenter() = 0;

  virtual D_DOT LpToWp(D_DOT map_point) = 0;
  virtual D_DOT WpToLp(D_DOT window_point) = 0;

  virtual UnitMode GetUnitMode() = 0;
  virtual void SetUnitMode(UnitMode mode) = 0;

  // Projection applies while it is switched on and both references are defined.
  virtual void SetDynamicProjection(bool on) = 0;
  virtual void SetTargetSRS(const MAP_SRSstruct& reference) = 0;
  virtual void SetSourceSRS(const MAP_SRSstruct& reference) = 0;
  /// From the source reference to the map's, in place.
  virtual void Project(std::span<D_DOT> points) = 0;
};

}  // namespace lumbra
