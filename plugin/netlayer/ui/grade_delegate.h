#pragma once

#include <QStyledItemDelegate>

#include "plugin/netlayer/grading/grades.h"

namespace lumbra {

/// Of links, and of grades while they have no colours of their own.
inline constexpr QColor kGradeAccent(0x1F, 0x6F, 0xC0);

/// Paints the cells of a `GradeTable`: a sample of each grade's line, and beside its scale a bar that is filled over
/// the part of the way from far out to close in on which the grade shows.
class GradeDelegate final : public QStyledItemDelegate {
 public:
  /// The grades must outlive the delegate's use.
  GradeDelegate(const Grades& grades, QObject* parent) : QStyledItemDelegate(parent), grades_(grades) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& cell) const override;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& cell) const override;
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                            const QModelIndex& cell) const override;

 private:
  void PaintValue(QPainter& painter, QRect area, const QPalette& palette, size_t row) const;
  void PaintStyle(QPainter& painter, QRect area, const QModelIndex& cell) const;
  void PaintScale(QPainter& painter, QRect area, const QPalette& palette, size_t row) const;
  LINSTYLE_INFOstruct PreviewOf(size_t row) const;
  QColor ColorOfRow(size_t row) const;
  /// From 0 for a grade that always shows towards 1, on a logarithmic axis that spans the scales of all grades.
  double HiddenShare(size_t row) const;

  const Grades& grades_;
};

}  // namespace lumbra
