#pragma once

#include <QStyledItemDelegate>

#include "plugin/netlayer/grading/grades.h"

namespace lumbra {

/// Of links, and of grades while they have no colours of their own.
inline constexpr QColor kGradeAccent(0x1F, 0x6F, 0xC0);

/// Paints the cells of a `GradeTable`: its texts, and a sample of each grade's line.
class GradeDelegate final : public QStyledItemDelegate {
 public:
  /// The grades must outlive the delegate's use.
  GradeDelegate(const Grades& grades, QObject* parent) : QStyledItemDelegate(parent), grades_(grades) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& cell) const override;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& cell) const override;
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                            const QModelIndex& cell) const override;

 private:
  void PaintStyle(QPainter& painter, QRect area, const QModelIndex& cell) const;
  LINSTYLE_INFOstruct PreviewOf(size_t row) const;

  const Grades& grades_;
};

}  // namespace lumbra
