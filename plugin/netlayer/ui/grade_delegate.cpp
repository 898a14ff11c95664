#include "plugin/netlayer/ui/grade_delegate.h"

#include <QLineEdit>
#include <QPainter>
#include <cmath>

#include "platform/display/driver/color_library.h"
#include "plugin/netlayer/ui/grade_table.h"
#include "suite/widgets/qt_types.h"
#include "suite/widgets/symbol_editors.h"

namespace lumbra {
namespace {

constexpr QMargins kCellPadding(12, 2, 12, 2);
constexpr QMargins kActiveCellInset(3, 3, 3, 4);
constexpr int kGap = 10;
constexpr int kBadgeSize = 20;
constexpr int kBarHeight = 6;
constexpr int kCornerRadius = 4;

QColor Faded(QColor color, float opacity) {
  color.setAlphaF(opacity);
  return color;
}

/// Cuts a strip, and a gap, off the left of the area.
QRect TakeLeft(QRect& area, int width) {
  const QRect strip(area.topLeft(), QSize(width, area.height()));
  area.setLeft(area.left() + width + kGap);
  return strip;
}

QRectF CentredVertically(const QRect& area, int height) {
  return QRect(area.left(), area.top() + (area.height() - height) / 2, area.width(), height);
}

void FillPill(QPainter& painter, const QRectF& rect, const QColor& color) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(color);
  painter.drawRoundedRect(rect, rect.height() / 2, rect.height() / 2);
}

void WriteText(QPainter& painter, const QRect& area, const QString& text, const QColor& color) {
  painter.setPen(color);
  painter.drawText(area, Qt::AlignVCenter | Qt::TextSingleLine,
                   painter.fontMetrics().elidedText(text, Qt::ElideRight, area.width()));
}

void PaintFrame(QPainter& painter, const QStyleOptionViewItem& option) {
  painter.fillRect(option.rect, option.palette.base());  // Over the view's own fill of a selected cell.
  const QRect rule(option.rect.bottomLeft(), option.rect.bottomRight());
  painter.fillRect(rule, Faded(option.palette.color(QPalette::Text), 0.08F));
  if (!(option.state & (QStyle::State_Selected | QStyle::State_MouseOver))) return;

  const QColor accent = option.palette.color(QPalette::Active, QPalette::Highlight);
  painter.setPen(option.state & QStyle::State_Selected ? QPen(accent) : QPen(Qt::NoPen));
  painter.setBrush(Faded(accent, 0.07F));
  painter.drawRoundedRect(QRectF(option.rect - kActiveCellInset) - QMarginsF(0.5, 0.5, 0.5, 0.5), kCornerRadius,
                          kCornerRadius);
}

}  // namespace

void GradeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& cell) const {
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  PaintFrame(*painter, option);

  const QRect area = option.rect - kCellPadding;
  if (cell.column() == GradeTable::kValueColumn) PaintValue(*painter, area, option.palette, cell.row());
  if (cell.column() == GradeTable::kStyleColumn) PaintStyle(*painter, area, cell);
  if (cell.column() == GradeTable::kScaleColumn) PaintScale(*painter, area, option.palette, cell.row());
  painter->restore();
}

void GradeDelegate::PaintValue(QPainter& painter, QRect area, const QPalette& palette, size_t row) const {
  const int widest_number = painter.fontMetrics().horizontalAdvance(QString::number(grades_.RowCount()));
  const QRectF badge = CentredVertically(TakeLeft(area, std::max(kBadgeSize, widest_number + kGap)), kBadgeSize);
  const QColor color = ColorOfRow(row);
  FillPill(painter, badge, color);
  painter.setPen(color.lightnessF() > 0.7 ? Qt::black : Qt::white);
  painter.drawText(badge, Qt::AlignCenter, QString::number(row + 1));

  const bool catch_all = grades_.EntryOf(row).value.IsMissing();
  WriteText(painter, area, ToQt(grades_.ValueText(row)),
            palette.color(catch_all ? QPalette::PlaceholderText : QPalette::Text));
}

void GradeDelegate::PaintStyle(QPainter& painter, QRect area, const QModelIndex& cell) const {
  const QString link = cell.data().toString();
  const QRect sample = TakeLeft(area, area.width() - kGap - painter.fontMetrics().horizontalAdvance(link) - 1);
  _uiDrawSymbol(painter, sample, PreviewOf(cell.row()));
  WriteText(painter, area, link, kGradeAccent);
}

void GradeDelegate::PaintScale(QPainter& painter, QRect area, const QPalette& palette, size_t row) const {
  const QRect number = TakeLeft(area, painter.fontMetrics().horizontalAdvance("0.000000"));
  WriteText(painter, number, ToQt(grades_.ScaleText(row)),
            palette.color(grades_.HasScale(row) ? QPalette::Text : QPalette::PlaceholderText));
  if (area.width() < kBadgeSize) return;

  const QRectF bar = CentredVertically(area, kBarHeight);
  FillPill(painter, bar, Faded(palette.color(QPalette::Text), 0.08F));
  FillPill(painter, bar.adjusted(HiddenShare(row) * (bar.width() - kBarHeight), 0, 0, 0), ColorOfRow(row));
}

// Thin pens are widened so that they can be told apart, and wide ones all shrink alike so that they fit.
LINSTYLE_INFOstruct GradeDelegate::PreviewOf(size_t row) const {
  constexpr float kWidestSample = 10;
  float factor = 2.5;
  for (const LINSTYLE_INFOstruct& shown : std::span(grades_.styles).first(grades_.RowCount())) {
    if (shown.outpenw0 * factor > kWidestSample) factor = kWidestSample / shown.outpenw0;
  }

  LINSTYLE_INFOstruct style = grades_.styles[row];
  for (float* const width : {&style.outpenw0, &style.outpenw1, &style.outpenw2}) *width *= factor;
  style.headtype = 1;
  style.linstyID = std::max(style.linstyID, 1);
  return style;
}

QColor GradeDelegate::ColorOfRow(size_t row) const {
  return grades_.custom_color ? ToQt(ColorOf(grades_.styles[row].outclr0)) : kGradeAccent;
}

double GradeDelegate::HiddenShare(size_t row) const {
  const auto limits = [](double scale) { return scale > 0 && std::isfinite(scale); };
  const double own = grades_.EntryOf(row).scale;
  if (!grades_.HasScale(row) || !limits(own)) return 0;

  double farthest = own;
  double closest = own;
  for (const tagLayeringEdge& entry : grades_.entries) {
    if (!limits(entry.scale)) continue;
    farthest = std::min(farthest, entry.scale);
    closest = std::max(closest, entry.scale);
  }

  constexpr double kMargin = 0.5;  // Powers of ten at each end of the axis.
  const double start = std::log10(farthest) - kMargin;
  return (std::log10(own) - start) / (std::log10(closest) + kMargin - start);
}

QWidget* GradeDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                                     const QModelIndex& /*cell*/) const {
  auto* const edit = MakeChild<QLineEdit>(parent);
  edit->setTextMargins(kGap / 2, 0, 0, 0);
  return edit;
}

void GradeDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                         const QModelIndex& /*cell*/) const {
  editor->setGeometry(option.rect - kActiveCellInset);
}

}  // namespace lumbra
