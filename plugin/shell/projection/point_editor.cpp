/*
 * Holds the four texts of one control point and moves them into the projection's form. Setup must
 * come first, as it chooses the point and keeps a copy of the list for Revert. For the very first
 * point it also hides layers to guide the picks, and the projection is previewed as soon as both
 * halves are picked.
 */
#include "plugin/shell/projection/point_editor.h"

#include "suite/shell/layer_editing.h"
#include "suite/shell/shell_calls.h"

namespace lumbra {

void PointEditor::Setup(int index) {
  points_before_ = projection_.form().points;
  // With three points, 0 to 2 edit one of them, while -1 or 3 starts a new one.
  index_ = index >= 0 && index < std::ssize(points_before_) ? index : kNewPoint;

  texts_ = {};
  if (index_ != kNewPoint) {
    SetTexts(kLongitude, points_before_[index_].degrees);
    SetTexts(kX, points_before_[index_].map);
  }

  applies_when_complete_ = points_before_.empty();
  if (applies_when_complete_) ShowServiceLayersOnly();
}

void PointEditor::SetTexts(Field first, D_DOT point) {
  texts_[first] = DecimalText(point.x);
  // Relies on the order of Field, where latitude follows longitude and Y follows X.
  texts_[first + 1] = DecimalText(point.y);
}

bool PointEditor::IsComplete() const { return std::ranges::none_of(texts_, &std::string::empty); }

void PointEditor::PrepareVectorPick() {
  if (applies_when_complete_) ShowVectorLayersOnly();
}

void PointEditor::PointPicked(PickStep step, D_DOT point) {
  RestoreLayers();
  if (step == PickStep::kServicePoint) {
    D_DOT degrees;
    XyToLb(projection_.server(), point, &degrees);
    SetTexts(kLongitude, degrees);
  } else {
    SetTexts(kX, point);
  }

  Commit();
  // The flag is cleared only once the point is complete, so the first of two picks leaves it set.
  // Later picks commit without a preview.
  if (IsComplete() && std::exchange(applies_when_complete_, false)) ApplyEntry();
}

void PointEditor::Commit() {
  if (!IsComplete()) return;

  std::vector<ControlPoint>& points = projection_.form().points;
  if (index_ == kNewPoint) {
    // The new point's index is kept, so that another Commit overwrites it instead of adding it
    // twice.
    index_ = static_cast<int>(points.size());
    points.emplace_back();
  }
  points[index_] = ControlPointOf({texts_.begin(), texts_.end()});
}

void PointEditor::ApplyEntry() {
  if (!IsComplete()) return;
  Commit();

  const std::vector<ControlPoint>& points = projection_.form().points;
  // A single point settles the central meridian by its longitude; this must precede Apply to take
  // part in the preview.
  if (points.size() == 1) projection_.SetCentralMeridian(points.front().degrees.x);
  projection_.MarkCacheStale();
  projection_.Apply(ProjectionEditor::Save::kNo);
  EHInvalidate();
}

void PointEditor::Revert() {
  projection_.form().points = points_before_;
  index_ = kNewPoint;
}

void PointEditor::ShowServiceLayersOnly() {
  projection_.WriteWithoutProjection();
  HideAndGoTo(LayerKind::kVector, ServiceLayersBound(projection_.root()));
}

void PointEditor::ShowVectorLayersOnly() { HideAndGoTo(LayerKind::kService, VectorLayersBound(projection_.root())); }

void PointEditor::HideAndGoTo(LayerKind hidden, std::optional<D_RECT> bound) {
  // States are recorded before any layer is hidden.
  states_.LoadMapState(projection_.root());
  for (const Ref<IMapLayer>& layer : LayersOfKind(projection_.root(), hidden)) {
    EHSetLayerState(layer.get(), kLayerInvisible);
  }
  if (bound) CLGoToRect(*bound);
}

}  // namespace lumbra
