/*
 * Runs the projection tool's main dialog and directs its point, quick and range dialogs. Start
 * chooses by mode what the user sees first. A pick hides the asking dialog in StartPick, passes
 * through PointPicked or RangePicked, and ends in EndPick, which brings that dialog back. The mode
 * and the pick step also decide what DrawHighlights puts on the map, so a change of either is
 * followed by a redraw where the map must show it. Changes are previewed unsaved until accept
 * writes them.
 */
#include "plugin/shell/projection/projection_dialog.h"

#include <QTreeWidget>

#include "platform/os/messages.h"
#include "plugin/shell/projection/highlights.h"
#include "plugin/shell/projection/point_dialog.h"
#include "plugin/shell/projection/quick_dialog.h"
#include "plugin/shell/projection/range_dialog.h"
#include "plugin/shell/projection/service_access.h"
#include "suite/shell/shell_calls.h"
#include "suite/widgets/qt_types.h"

namespace lumbra {
namespace {

using Save = ProjectionEditor::Save;
using enum FileQuestion::Purpose;

constexpr std::string_view kQuestionCaption = "询问";

/// Only a tile service keeps projection settings: a map with nothing but WMTS layers has none to exchange.
bool HasSettings(IMapServer* server) {
  // No server at all gets the same warning as one of another type.
  const bool has = server && ServiceTypeOf(server) == kConfigurableService;
  if (!has) _uiMsgWarning("当前地图中没有保存投影参数的瓦片服务图层。");
  return has;
}

void ReportExport(bool written, const std::filesystem::path& file) {
  written ? RevealFile(file) : _uiMsgWarning("无法导出到 " + file.string());
}

}  // namespace

CDlgSvcLayerProjection::CDlgSvcLayerProjection(QWidget* parent)
    : ToolDialog(tr("服务图层投影设置"), parent),
      point_dialog_(MakeChild<CDlgSvcLayerProjectionGetpoint>(*this, point_)),
      quick_dialog_(MakeChild<CDlgSvcLayerProjectionQuick>(*this)),
      range_dialog_(MakeChild<CDlgSvcLayerRange>(*this, projection_)) {
  BuildControls();
}

void CDlgSvcLayerProjection::Start(CQelProject* project, IMapLayer* layer, ProjectionMode mode) {
  projection_.Init(project, layer);
  mode_ = mode;
  Place();

  if (mode == ProjectionMode::kSetBound) return ShowRangeDialog();
  if (mode == ProjectionMode::kImport) return ImportConfig();
  if (mode == ProjectionMode::kExport) return ExportConfig();
  // A projection that is already fitted opens the settings. An unfitted one is switched on, gets
  // an empty new point and starts with the quick dialog.
  if (!projection_.IsUnfitted()) return ShowSettings();

  SwitchProjectionOn();
  point_.Setup(PointEditor::kNewPoint);
  quick_dialog_->Present(/*place=*/true);
}

void CDlgSvcLayerProjection::ShowSettings() {
  // The point dialog returns here whether it was accepted or cancelled, so layers hidden for
  // picking reappear in both cases.
  point_.RestoreLayers();
  Refresh();
  Present();
}

void CDlgSvcLayerProjection::ShowRangeDialog() {
  // Also reached from accept, where the mode was another one; the change makes DrawHighlights show
  // the reset range in place of the control points.
  mode_ = ProjectionMode::kSetBound;
  hide();
  range_dialog_->Present(/*place=*/true);
  RedrawHighlights();
}

void CDlgSvcLayerProjection::HideAll() {
  // The search covers dialogs nested at any depth but not this one, which is hidden separately.
  for (QDialog* dialog : findChildren<QDialog*>()) dialog->hide();
  hide();
}

void CDlgSvcLayerProjection::Discard() {
  point_.RestoreLayers();
  projection_.Discard();
}

// The control points in the tool's own drawing; the reset range as our platform's highlight channel shows it.
void CDlgSvcLayerProjection::DrawHighlights(IDisplay& display) const {
  if (mode_ == ProjectionMode::kDefault) ShowControlPoints(projection_, display);
  // During a pick the old range is not drawn, so it does not lie over the map while a new one is
  // chosen.
  if (mode_ == ProjectionMode::kSetBound && pick_step_ == PickStep::kNone) ShowRestoreBox(projection_, display);
}

void CDlgSvcLayerProjection::StartPick(PickStep step, ToolDialog& asking) {
  pick_step_ = step;
  // EndPick uses this pointer without a test, so a pick must begin here.
  return_window_ = &asking;
  asking.hide();
  // Only the vector half needs preparing: for a first point, Setup has already left just the
  // service layers visible.
  if (step == PickStep::kVectorPoint) point_.PrepareVectorPick();
  RedrawHighlights();
}

void CDlgSvcLayerProjection::PointPicked(D_DOT point) {
  // The step must still be set here, as it tells which half was picked; EndPick clears it.
  point_.PointPicked(pick_step_, point);
  point_dialog_->Refresh();
  EndPick();
}

void CDlgSvcLayerProjection::RangePicked(const D_RECT& rect) {
  range_dialog_->TakeRectangle(rect);
  EndPick();
}

void CDlgSvcLayerProjection::EndPick() {
  // Cleared before the redraw, because DrawHighlights leaves out the reset range while a step is
  // set.
  pick_step_ = PickStep::kNone;
  return_window_->Present();
  RedrawHighlights();
}

void CDlgSvcLayerProjection::EditControlPoint(int index) {
  // Puts the form's current values into effect, unsaved, before the point is edited.
  projection_.Apply(Save::kNo);
  hide();

  point_.Setup(index);
  point_dialog_->Refresh();
  point_dialog_->Present(/*place=*/true);
}

int CDlgSvcLayerProjection::SelectedPoint() const {
  // Without a selection `value(0)` gives a null item, whose index is -1; callers test for that.
  return grid_->indexOfTopLevelItem(grid_->selectedItems().value(0));
}

void CDlgSvcLayerProjection::EditSelectedPoint() {
  if (SelectedPoint() >= 0) EditControlPoint(SelectedPoint());
}

void CDlgSvcLayerProjection::RemoveSelectedPoint() {
  if (SelectedPoint() < 0) return;

  std::vector<ControlPoint>& points = projection_.form().points;
  // The row number serves directly as index into the points, so the grid must list them in the
  // form's order.
  points.erase(points.begin() + SelectedPoint());
  projection_.MarkCacheStale();
  Refresh();
}

void CDlgSvcLayerProjection::ImportConfig() {
  const auto file =
      HasSettings(projection_.server()) ? AskForFile({kOpen, "导入配置", "投影配置文件 (*.xml)"}) : std::nullopt;
  if (!file) return;

  // A tool that only imports has no OK button that would save.
  if (!projection_.ImportConfig(*file, mode_ == ProjectionMode::kImport ? Save::kYes : Save::kNo)) {
    _uiMsgWarning("无法导入 " + file->string());
  }
  Refresh();
}

void CDlgSvcLayerProjection::ExportConfig() {
  const auto file =
      HasSettings(projection_.server()) ? AskForFile({kSave, "导出配置", "投影配置文件 (*.xml)"}) : std::nullopt;
  if (file) ReportExport(projection_.ExportConfig(*file), *file);
}

void CDlgSvcLayerProjection::ImportPoints() {
  // An empty list has nothing to lose, so the question is skipped.
  if (!projection_.form().points.empty() && !AskYesNo("这将清空现有的控制点，是否继续？", kQuestionCaption)) return;

  const auto file = AskForFile({kOpen, "导入控制点", "控制点文件 (*.txt *.csv)"});
  if (file && !projection_.ImportPoints(*file)) _uiMsgWarning("无法导入 " + file->string());
  // Runs after a cancelled or failed import as well, so the grid shows whatever the form now
  // holds.
  Refresh();
}

void CDlgSvcLayerProjection::ExportPoints() {
  const auto file = AskForFile({kSave, "导出控制点", "控制点文件 (*.csv);;控制点文件 (*.txt)"});
  if (file) ReportExport(projection_.ExportPoints(*file), *file);
}

bool CDlgSvcLayerProjection::SaveAndRedraw() {
  if (!projection_.server()) return false;
  const bool saved = projection_.Apply(Save::kYes);
  EHInvalidate();
  return saved;
}

void CDlgSvcLayerProjection::accept() {
  if (!projection_.server()) return;

  // A range that is already set is kept; only a missing one is taken from the vector layers.
  if (!projection_.HasRestoreBox()) {
    // The range is kept in degrees, so it must be converted in the plane that is about to be saved.
    projection_.Apply(Save::kNo);
    projection_.SetRestoreBoxFromVector();
  }
  // When saving fails, the dialog stays open with its entries.
  if (!SaveAndRedraw()) return;

  const std::string_view doubt =
      CheckResetRange(ServiceLayersBound(projection_.root()), VectorLayersBound(projection_.root()));
  // The settings are saved by now, so the answer only decides what follows: yes goes on to the
  // range dialog, while no, or no doubt at all, ends the tool.
  !doubt.empty() && AskYesNo(doubt, kQuestionCaption) ? ShowRangeDialog() : CLExitCurrTool();
}

// Undoes nothing itself; taking back unsaved changes is the work of Discard.
void CDlgSvcLayerProjection::reject() { CLExitCurrTool(); }

}  // namespace lumbra
