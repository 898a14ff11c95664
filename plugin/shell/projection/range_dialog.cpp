/*
 * Lets the user choose the restore box, either from the vector layers or from a rectangle picked
 * on the map. Each choice goes into the editor at once and is redrawn, but reaches the server only
 * on `accept`.
 */
#include "plugin/shell/projection/range_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QPushButton>
#include <QRadioButton>

#include "platform/os/messages.h"
#include "plugin/shell/projection/highlights.h"
#include "plugin/shell/projection/projection_dialog.h"
#include "suite/shell/shell_calls.h"
#include "suite/shell/view/map_tool.h"
#include "suite/widgets/qt_types.h"

namespace lumbra {

CDlgSvcLayerRange::CDlgSvcLayerRange(CDlgSvcLayerProjection& settings, ProjectionEditor& projection)
    : ToolDialog(tr("服务图层复位范围"), &settings),
      projection_(projection),
      as_vector_(MakeChild<QRadioButton>(tr("设置与矢量地图相同的复位范围 (建议)"), this)),
      by_hand_(MakeChild<QRadioButton>(tr("在地图上框选"), this)) {
  QPushButton* const pick =
      MakeButton(tr("图上框选"), [this, &settings] { settings.StartPick(PickStep::kRectangle, *this); });
  as_vector_->setChecked(true);
  // `by_hand_` starts unchecked and fires no `toggled`, so the button has to be disabled by hand
  // here.
  pick->setEnabled(false);
  connect(by_hand_, &QRadioButton::toggled, pick, &QWidget::setEnabled);
  for (QRadioButton* choice : {as_vector_, by_hand_})
    connect(choice, &QRadioButton::clicked, this, &CDlgSvcLayerRange::SetRange);

  auto* const grid = MakeChild<QGridLayout>(this);
  grid->addWidget(as_vector_, 0, 0, 1, -1);
  grid->addWidget(by_hand_, 1, 0);
  grid->addWidget(pick, 1, 1);
  grid->addWidget(ClosingButtons(), 2, 0, 1, -1);
}

void CDlgSvcLayerRange::TakeRectangle(const D_RECT& rect) {
  picked_ = rect;
  SetRange();
}

bool CDlgSvcLayerRange::SetRange() {
  // By hand, success means that a rectangle has been picked at some time; it is kept while the
  // other choice is active.
  bool set = picked_.has_value();
  if (by_hand_->isChecked()) {
    projection_.SetRestoreBox(picked_.value_or(D_RECT()));
  } else {
    set = projection_.SetRestoreBoxFromVector();
  }
  RedrawHighlights();
  return set;
}

void CDlgSvcLayerRange::accept() {
  // Runs again because the vector choice is checked from the start, without a click that would
  // have set the range.
  if (!SetRange()) {
    _uiMessageBox(
        {.text = by_hand_->isChecked() ? "请先在图上选择复位范围。" : "矢量地图复位范围无效，请在地图上框选。",
         .caption = "提示"});
    // Fires `toggled`, which enables the pick button, but not `clicked`, so `SetRange` does not
    // run here.
    by_hand_->setChecked(true);
    return;
  }

  // After a failed save the user has been told, and the dialog stays open.
  if (!projection_.Apply(ProjectionEditor::Save::kYes)) return;
  if (Ref<IDataView> view; CLGetGlobalIDataView(&view)) view->Refresh();
  CLExitCurrTool();
}

void CDlgSvcLayerRange::reject() { CLExitCurrTool(); }

}  // namespace lumbra
