#pragma once

#include "platform/display/transformation.h"
#include "platform/geometry/spatial_reference.h"
#include "platform/object/object.h"

namespace lumbra {

/// The transformation of a window of a fixed size.
class ViewTransformation : public Implements<ITransformation> {
 public:
  ViewTransformation(int width, int height) : width_(width), height_(height) {}

  ViewParameters GetParameters() final { return view_; }
  void SetParameters(const ViewParameters& parameters) final;
  void ZoomTo(const D_RECT& extent) final;
  D_RECT GetMapRect() final;
  D_DOT GetCenter() final { return GetMapRect().Centre(); }
  D_DOT LpToWp(D_DOT map_point) final;
  D_DOT WpToLp(D_DOT window_point) final;
  UnitMode GetUnitMode() final { return unit_mode_; }
  void SetUnitMode(UnitMode mode) final { unit_mode_ = mode; }
  void SetDynamicProjection(bool on) final { projecting_ = on; }
  void SetTargetSRS(const MAP_SRSstruct& reference) final { projection_.SetTarget(reference); }
  void SetSourceSRS(const MAP_SRSstruct& reference) final { projection_.SetSource(reference); }
  void Project(std::span<D_DOT> points) final;

  /// The window and `margin` pixels around it, in the source reference.
  D_RECT SourceRect(double margin);
  /// From the source reference to driver coordinates, in place.
  void ToDriver(std::span<D_DOT> points);

 private:
  double width_;
  double height_;
  ViewParameters view_;
  UnitMode unit_mode_ = UnitMode::kMapSize;
  bool projecting_ = false;
  CoordinateTransformer projection_;
};

}  // namespace lumbra
