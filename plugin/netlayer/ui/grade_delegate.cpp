/*
 * Draws the cells of the grade table by hand: a frame for the state of the cell, then either its
 * text or a line sample with a link beside it. Texts come from the model through the cell, but
 * styles and the placeholder look are read from `grades_` by row number, so both must refer to the
 * same grades. Editing is left to the base class apart from the editor's making and place.
 */
#include "plugin/netlayer/ui/grade_delegate.h"

#include <QLineEdit>
#include <QPainter>

#include "platform/display/driver/color_library.h"
#include "plugin/netlayer/ui/grade_table.h"
#include "suite/widgets/qt_types.h"
#include "suite/widgets/symbol_editors.h"

namespace lumbra {
namespace {

constexpr QMargins kCellPadding(5, 2, 5, 2);
// The bottom is one pixel wider to clear the rule there, leaving 3 pixels free on each side.
constexpr QMargins kActiveCellInset(3, 3, 3, 4);
constexpr int kGap = 10;
constexpr int kCornerRadius = 4;

QColor Faded(QColor color, float opacity) {
  color.setAlphaF(opacity);
  return color;
}

/// Cuts a strip, and a gap, off the left of the area.
QRect TakeLeft(QRect& area, int width) {
  const QRect strip(area.topLeft(), QSize(width, area.height()));
  // Moves only the left edge, so the area shrinks: of 200 pixels, a strip of 120 leaves 200 - 120
  // - 10 = 70.
  area.setLeft(area.left() + width + kGap);
  return strip;
}

void WriteText(QPainter& painter, const QRect& area, const QString& text, const QColor& color) {
  painter.setPen(color);
  painter.drawText(area, Qt::AlignVCenter | Qt::TextSingleLine,
                   painter.fontMetrics().elidedText(text, Qt::ElideRight, area.width()));
}

void PaintFrame(QPainter& painter, const QStyleOptionViewItem& option) {
  painter.fillRect(option.rect, option.palette.base());  // Over the view's own fill of a selected cell.
  // Both corners belong to a `QRect`, so this one is a single pixel high.
  const QRect rule(option.rect.bottomLeft(), option.rect.bottomRight());
  painter.fillRect(rule, Faded(option.palette.color(QPalette::Text), 0.08F));
  if (!(option.state & (QStyle::State_Selected | QStyle::State_MouseOver))) return;

  const QColor accent = option.palette.color(QPalette::Active, QPalette::Highlight);
  // Hovering gives the tint alone, selection an outline too.
  painter.setPen(option.state & QStyle::State_Selected ? QPen(accent) : QPen(Qt::NoPen));
  painter.setBrush(Faded(accent, 0.07F));
  // The half pixel puts the outline's centre on pixel centres, which keeps a one-pixel line sharp
  // under antialiasing.
  painter.drawRoundedRect(QRectF(option.rect - kActiveCellInset) - QMarginsF(0.5, 0.5, 0.5, 0.5), kCornerRadius,
                          kCornerRadius);
}

}  // namespace

void GradeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& cell) const {
  // The view uses one painter for many cells, so pen, brush and hint must not leak into the next.
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  PaintFrame(*painter, option);

  const QRect area = option.rect - kCellPadding;
  if (cell.column() == GradeTable::kStyleColumn) {
    PaintStyle(*painter, area, cell);
  } else {
    // Greyed text marks a scale cell whose row has no scale, and in the value column the entry for
    // all remaining values.
    const bool shown_as_placeholder = cell.column() == GradeTable::kScaleColumn
                                          ? !grades_.HasScale(cell.row())
                                          : grades_.EntryOf(cell.row()).value.IsMissing();
    WriteText(*painter, area, cell.data().toString(),
              option.palette.color(shown_as_placeholder ? QPalette::PlaceholderText : QPalette::Text));
  }
  painter->restore();
}

void GradeDelegate::PaintStyle(QPainter& painter, QRect area, const QModelIndex& cell) const {
  const QString link = cell.data().toString();
  // The sample gets what the link leaves. With 200 pixels and a link of 30 it takes 200 - 10 - 30
  // - 1 = 159, and 31 remain: one to spare, so that the link is not elided.
  const QRect sample = TakeLeft(area, area.width() - kGap - painter.fontMetrics().horizontalAdvance(link) - 1);
  _uiDrawSymbol(painter, sample, PreviewOf(cell.row()));
  WriteText(painter, area, link, kGradeAccent);
}

LINSTYLE_INFOstruct GradeDelegate::PreviewOf(size_t row) const {
  constexpr float kPenGrowth = 2.5;
  // A copy, so thickening a pen from 0.4 to 1.0 for the sample leaves the grade itself alone. A
  // line style ID below 1 is raised to 1.
  LINSTYLE_INFOstruct style = grades_.styles[row];
  for (float* const width : {&style.outpenw0, &style.outpenw1, &style.outpenw2}) *width *= kPenGrowth;
  style.headtype = 1;
  style.linstyID = std::max(style.linstyID, 1);
  return style;
}

QWidget* GradeDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                                     const QModelIndex& /*cell*/) const {
  // The inherited methods still carry the text in and out, through the user property of
  // `QLineEdit`.
  auto* const edit = MakeChild<QLineEdit>(parent);
  edit->setTextMargins(kGap / 2, 0, 0, 0);
  return edit;
}

void GradeDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                         const QModelIndex& /*cell*/) const {
  editor->setGeometry(option.rect - kActiveCellInset);
}

}  // namespace lumbra
