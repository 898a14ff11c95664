/*
 * Edits a point, line or region record in a modal dialog with a live sample above the form. All
 * three kinds go through EditRecord, which works on a copy: the editors write into it, each change
 * repaints the sample, and the caller's record is assigned only on acceptance. The record's type
 * selects the AddRows overload that fills the form.
 */
#include "suite/widgets/symbol_editors.h"

#include <QFormLayout>
#include <QFrame>
#include <QPainter>

#include "suite/widgets/dialogs.h"
#include "suite/widgets/qt_types.h"
#include "suite/widgets/value_editors.h"

namespace lumbra {
namespace {

// Angles may run a full turn either way, from -360 to 360.
constexpr double kFullTurn = 360;
constexpr double kLargestSize = 1e6;

/// Shows a record as it is at each moment.
template <class Record>
class Sample final : public QFrame {
 public:
  Sample(const Record& record, QWidget* parent) : QFrame(parent), record_(record) {
    setFrameShape(StyledPanel);
    setMinimumSize(300, 84);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    {
      // The block ends this painter before QFrame paints, since a widget takes only one active
      // painter at a time.
      QPainter painter(this);
      painter.fillRect(rect(), Qt::white);
      // The margins leave 272 by 64 pixels at the minimum size of 300 by 84.
      _uiDrawSymbol(painter, rect().adjusted(14, 10, -14, -10), record_);
    }
    QFrame::paintEvent(event);
  }

 private:
  // Refers to the record instead of copying it, so a repaint shows the latest edits. The record
  // must outlive the widget.
  const Record& record_;
};

// Each editor is bound to a field of the record passed in, which must therefore outlive the form.
void AddRows(QFormLayout& form, const ValueEditors& edit, PNTSYMBOL_INFOstruct& symbol) {
  form.addRow("符号(&S):", edit.Choice(symbol.symID, PointSymbolNames()));
  form.addRow("颜色(&C):", edit.ColorNumber(symbol.outclr0));
  // With a name for zero, colour number 0 becomes a menu entry of its own and shows as this text
  // without a swatch.
  form.addRow("细部颜色(&D):", edit.ColorNumber(symbol.outclr1, "白色"));
  form.addRow("宽度(&W):", edit.Number(symbol.width, 0, kLargestSize));
  form.addRow("高度(&H):", edit.Number(symbol.height, 0, kLargestSize));
  form.addRow("笔宽(&P):", edit.Number(symbol.outpenw0, 0, kLargestSize));
  form.addRow("角度(&A):", edit.Number(symbol.angle, -kFullTurn, kFullTurn));
}

void AddRows(QFormLayout& form, const ValueEditors& edit, LINSTYLE_INFOstruct& style) {
  form.addRow("线型(&S):", edit.Choice(style.linstyID, LineStyleNames()));
  form.addRow("颜色(&C):", edit.ColorNumber(style.outclr0));
  form.addRow("线宽(&W):", edit.Number(style.outpenw0, 0, kLargestSize));
  form.addRow("镶边颜色(&E):", edit.ColorNumber(style.outclr1));
  form.addRow("镶边宽度(&B):", edit.Number(style.outpenw1, 0, kLargestSize));
  form.addRow("重复长度(&R):", edit.Number(style.xscale, 0, kLargestSize));
  form.addRow("箭头大小(&A):", edit.Number(style.yscale, 0, kLargestSize));
}

void AddRows(QFormLayout& form, const ValueEditors& edit, PATTERN_INFOstruct& fill) {
  // Colour number 0 is offered here as no fill.
  form.addRow("填充颜色(&C):", edit.ColorNumber(fill.fillclr, "不填充"));
  form.addRow("透明度 %(&T):", edit.Number(fill.ovprnt, 0, 100));
  form.addRow("图案(&S):", edit.Choice(fill.patID, RegionPatternNames()));
  form.addRow("图案颜色(&D):", edit.ColorNumber(fill.patclr));
  form.addRow("图案间距(&H):", edit.Number(fill.pathei, 0, kLargestSize));
  form.addRow("图案笔宽(&P):", edit.Number(fill.outpenw, 0, kLargestSize));
  form.addRow("图案角度(&A):", edit.Number(fill.ang, -kFullTurn, kFullTurn));
}

template <class Record>
bool EditRecord(const QString& title, Record& record, QWidget* parent) {
  // Declared before the dialog, so it outlives the sample and the editors that refer to it.
  Record edited = record;
  NumbersDialog dialog(parent);
  dialog.setWindowTitle(title);

  auto* const sample = MakeChild<Sample<Record>>(edited, &dialog);
  auto* const form = MakeChild<QFormLayout>();
  // The ValueEditors object may go once the rows are made, because the widgets' handlers keep
  // their own copies of the callback.
  AddRows(*form, ValueEditors([sample] { sample->update(); }), edited);

  auto* const layout = MakeChild<QVBoxLayout>(&dialog);
  layout->addWidget(sample, /*stretch=*/1);
  layout->addLayout(form);
  layout->addWidget(MakeDialogButtons(dialog));

  // A number that names no symbol is drawn as the first, so the list shows that.
  if (auto* const symbols = dialog.findChild<QComboBox*>(); symbols->currentIndex() < 0) symbols->setCurrentIndex(0);

  // Selecting the first symbol above also writes its id into the copy, so OK stores that id even
  // if the user touched nothing. Cancel leaves the caller's record as it was.
  if (RunDialog(dialog) != QDialog::Accepted) return false;
  record = edited;
  return true;
}

}  // namespace

bool _uiEditPntInfo(PNTSYMBOL_INFOstruct& symbol, QWidget* parent) { return EditRecord("点符号", symbol, parent); }
bool _uiEditLinInfo(LINSTYLE_INFOstruct& style, QWidget* parent) { return EditRecord("线型", style, parent); }
bool _uiEditRegInfo(PATTERN_INFOstruct& fill, QWidget* parent) { return EditRecord("区填充", fill, parent); }

}  // namespace lumbra
