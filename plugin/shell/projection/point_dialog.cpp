/*
 * Lets the user type or pick the two halves of one control point. The line edits write straight
 * into the PointEditor, which holds the values; Refresh copies them back after a pick or a new
 * Setup. Both ways of closing return to the settings dialog, which also restores hidden layers.
 */
#include "plugin/shell/projection/point_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "plugin/shell/projection/highlights.h"
#include "plugin/shell/projection/projection_dialog.h"
#include "suite/widgets/qt_types.h"

namespace lumbra {
namespace {

void AddLegendEntry(QBoxLayout& legend, const Image& mark, const QString& meaning) {
  auto* const picture = MakeChild<QLabel>();
  picture->setPixmap(QPixmap::fromImage(ViewOf(mark)));
  legend.addWidget(picture);
  legend.addWidget(MakeChild<QLabel>(meaning));
  legend.addSpacing(picture->sizeHint().width());
}

}  // namespace

CDlgSvcLayerProjectionGetpoint::CDlgSvcLayerProjectionGetpoint(CDlgSvcLayerProjection& settings, PointEditor& point)
    : ToolDialog(tr("控制点"), &settings), settings_(settings), point_(point) {
  auto* const grid = MakeChild<QGridLayout>(this);
  const auto add_row = [&](int row, const QString& first_label, const QString& second_label, PointEditor::Field first,
                           PointEditor::Field second, PickStep step) {
    grid->addWidget(MakeChild<QLabel>(first_label), row, 0, Qt::AlignRight);
    grid->addWidget(MakeEdit(first), row, 1);
    grid->addWidget(MakeChild<QLabel>(second_label), row, 2, Qt::AlignRight);
    grid->addWidget(MakeEdit(second), row, 3);
    // The dialog passes itself along so that the settings dialog can hide it during the pick and
    // present it again afterwards.
    grid->addWidget(MakeButton(tr("在地图点击"), [this, step] { settings_.StartPick(step, *this); }), row, 4);
  };
  add_row(0, tr("服务图层经度："), tr("纬度："), PointEditor::kLongitude, PointEditor::kLatitude,
          PickStep::kServicePoint);
  add_row(1, tr("矢量图层 X 坐标："), tr("Y 坐标："), PointEditor::kX, PointEditor::kY, PickStep::kVectorPoint);

  auto* const legend = MakeChild<QHBoxLayout>();
  AddLegendEntry(*legend, ServicePointMark(), tr("服务图层控制点 (经纬度表示)"));
  AddLegendEntry(*legend, VectorPointMark(), tr("投影目标"));
  legend->addStretch();
  grid->addLayout(legend, 2, 0, 1, -1);
  grid->addWidget(ClosingButtons([this] { point_.ApplyEntry(); }), 3, 0, 1, -1);
}

QLineEdit* CDlgSvcLayerProjectionGetpoint::MakeEdit(PointEditor::Field field) {
  edits_[field] = MakeChild<QLineEdit>(this);
  // Room for nine digits, a point and six decimals in the dialog's own font.
  edits_[field]->setMinimumWidth(fontMetrics().horizontalAdvance("000000000.000000"));
  // Trimming makes a field of blanks empty, so that IsComplete counts it as missing.
  connect(edits_[field], &QLineEdit::textChanged, this,
          [this, field](const QString& text) { point_.texts()[field] = FromQt(text.trimmed()); });
  return edits_[field];
}

void CDlgSvcLayerProjectionGetpoint::Refresh() {
  // Setting a text fires the handler above, which stores the same value in the editor again; it
  // sets no text itself, so this ends there.
  for (size_t field = 0; field < edits_.size(); ++field) edits_[field]->setText(ToQt(point_.texts()[field]));
}

void CDlgSvcLayerProjectionGetpoint::accept() {
  // With a field still empty the dialog simply stays open.
  if (!point_.IsComplete()) return;

  point_.Commit();
  hide();
  settings_.ShowSettings();
}

void CDlgSvcLayerProjectionGetpoint::reject() {
  // Points that a pick or a preview has already put into the form are taken back too, not just the
  // texts.
  point_.Revert();
  hide();
  settings_.ShowSettings();
}

}  // namespace lumbra
