#pragma once

#include <array>

#include "plugin/shell/projection/projection_editor.h"

namespace lumbra {

/// What the next press on the map picks.
enum class PickStep { kNone, kServicePoint, kVectorPoint, kRectangle };

/// Enters or changes one control point of a projection. A new one joins the others only when both its halves are known.
/// For the very first, the map shows only the layers in which the user is to pick.
class PointEditor {
 public:
  static constexpr int kNewPoint = -1;
  enum Field { kLongitude, kLatitude, kX, kY, kFieldCount };

  explicit PointEditor(ProjectionEditor& projection) : projection_(projection) {}

  /// An index without a point counts as `kNewPoint`.
  void Setup(int index);

  std::array<std::string, kFieldCount>& texts() { return texts_; }
  bool IsComplete() const;

  void PrepareVectorPick();
  void PointPicked(PickStep step, D_DOT point);

  /// Puts the point into the form, when it is complete.
  void Commit();
  /// The same, with a preview.
  void ApplyEntry();
  /// Takes back what was committed since `Setup`.
  void Revert();

  void RestoreLayers() { states_.RestoreLayerState(); }

 private:
  void ShowServiceLayersOnly();
  void ShowVectorLayersOnly();
  void HideAndGoTo(LayerKind hidden, std::optional<D_RECT> bound);
  void SetTexts(Field first, D_DOT point);

  ProjectionEditor& projection_;
  CQelMapLayerStateCache states_;
  std::array<std::string, kFieldCount> texts_;
  int index_ = kNewPoint;
  std::vector<ControlPoint> points_before_;
  bool applies_when_complete_ = false;
};

}  // namespace lumbra
