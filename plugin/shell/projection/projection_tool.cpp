/*
 * Ties the projection dialog to the life and the events of a map tool. Activation splits the
 * argument and starts a dialog, and mouse presses become picks only while that dialog waits for
 * one. `dialog_` may become null at any time, so each event tests it first.
 */
#include "plugin/shell/projection/projection_tool.h"

#include "platform/object/text.h"
#include "plugin/shell/projection/highlights.h"
#include "plugin/shell/projection/projection_dialog.h"
#include "suite/project/project_library.h"
#include "suite/shell/shell_calls.h"
#include "suite/widgets/qt_types.h"

namespace lumbra {
namespace {

enum ArgumentField { kItemPath, kServiceKind, kMode, kFieldCount };

// The match is exact, and any other name, an empty one included, means the default mode.
ProjectionMode ModeNamed(std::string_view name) {
  if (name == "SetBound") return ProjectionMode::kSetBound;
  if (name == "Import") return ProjectionMode::kImport;
  return name == "Export" ? ProjectionMode::kExport : ProjectionMode::kDefault;
}

std::string_view PromptOf(PickStep step) {
  return step == PickStep::kServicePoint ? "点击选择 Google 地图上的定位点" : "点击选择矢量地图上的定位点";
}

}  // namespace

CQelTool_SvcLayerProjection::CQelTool_SvcLayerProjection() = default;
CQelTool_SvcLayerProjection::~CQelTool_SvcLayerProjection() = default;

HRESULT CQelTool_SvcLayerProjection::OnActivate(std::string_view argument, IToolContext* context) {
  if (!context) return E_POINTER;
  picker_ = context->GetMapPicker();

  std::vector<std::string> fields = Split(argument, '|');
  // Pads a short argument with empty fields, so that a bare item path starts the default mode, and
  // drops what follows the third field.
  fields.resize(kFieldCount);
  Ref<IMapLayer> layer;
  CXGetLayer(CLGetGlobalQelData(), fields[kItemPath], &layer);
  const ProjectionMode mode = ModeNamed(fields[kMode]);

  // The main window owns the dialog and may delete it first; the `QPointer` then turns null.
  dialog_ = MakeChild<CDlgSvcLayerProjection>(context->GetMainWindow());
  dialog_->Start(CLGetGlobalQelData(), layer.get(), mode);
  return OkOrFalse(mode != ProjectionMode::kImport && mode != ProjectionMode::kExport);
}

HRESULT CQelTool_SvcLayerProjection::OnDraw(IDisplay* display) {
  if (!dialog_ || !display) return S_OK;
  dialog_->DrawHighlights(*display);
  return S_OK;
}

HRESULT CQelTool_SvcLayerProjection::OnMouseDown(const MapMouseEvent& event) {
  const PickStep step = dialog_ ? dialog_->pick_step() : PickStep::kNone;
  if (step == PickStep::kNone) return S_FALSE;

  // The tool may end while a rectangle is being spanned.
  const Ref<IMapPicker> picker = picker_;
  D_DOT point;
  D_RECT rect;
  bool picked = false;
  const HRESULT result = step == PickStep::kRectangle ? picker->PickRect(event, &rect, &picked)
                                                      : picker->PickPoint(event, PromptOf(step), &point, &picked);
  // `OnDeactivate` empties `dialog_` as well as `picker_`, so the dialog is tested again after the
  // pick. `step` was read beforehand and still tells which result was asked for.
  if (!picked || !dialog_) return result;

  step == PickStep::kRectangle ? dialog_->RangePicked(rect) : dialog_->PointPicked(point);
  return S_FALSE;
}

HRESULT CQelTool_SvcLayerProjection::OnRefresh(IDisplay*) {
  // Takes back the unsaved preview, but the dialog lives on and the tool stays active.
  if (dialog_) dialog_->Discard();
  return S_OK;
}

HRESULT CQelTool_SvcLayerProjection::OnDeactivate() {
  picker_ = nullptr;
  // `dialog_` is emptied before anything is hidden, so an event that arrives meanwhile finds no
  // dialog, and a second call does nothing.
  if (const auto dialog = std::exchange(dialog_, nullptr)) {
    dialog->HideAll();
    dialog->deleteLater();  // One of its own buttons may be ending the tool.
  }
  return S_OK;
}

}  // namespace lumbra
