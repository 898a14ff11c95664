/*
 * Serves one `Grades` object to Qt views as a table and passes typed text back to it. Cell texts
 * are formed on request, so whatever alters the grades has to notify the views: `setData` reports
 * changed cells, and `Change` resets the model.
 */
#include "plugin/netlayer/ui/grade_table.h"

#include "suite/widgets/qt_types.h"

namespace lumbra {

void GradeTable::Change(const std::function<void(Grades&)>& change) {
  beginResetModel();
  // Rows may come and go in here. The reset makes views drop their indexes, and with them
  // selection and open editors.
  change(grades_);
  endResetModel();
}

int GradeTable::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(grades_.RowCount());
}

int GradeTable::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant GradeTable::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  // `value` gives an empty string for a section out of range, where indexing would fail.
  return QStringList{tr("取值(范围)"), tr("图形参数"), tr("最小显示比率")}.value(section);
}

Qt::ItemFlags GradeTable::flags(const QModelIndex& cell) const {
  const bool editable = (cell.column() == kValueColumn && grades_.mode == BySegment) ||
                        (cell.column() == kScaleColumn && grades_.HasScale(cell.row()));
  return QAbstractTableModel::flags(cell).setFlag(Qt::ItemIsEditable, editable);
}

QVariant GradeTable::data(const QModelIndex& cell, int role) const {
  if (!cell.isValid()) return {};
  // Both roles give the same text, which lets `setData` recognise an untouched editor by
  // comparing.
  if (role == Qt::DisplayRole || role == Qt::EditRole) return TextOf(cell);
  return {};
}

bool GradeTable::setData(const QModelIndex& cell, const QVariant& value, int /*role*/) {
  // Text that was only looked at is not read back: that would drop an edge's sign and a small scale's digits.
  if (!flags(cell).testFlag(Qt::ItemIsEditable) || value == TextOf(cell)) return false;

  const std::string text = FromQt(value.toString());
  const bool accepted =
      cell.column() == kValueColumn ? grades_.TypeEdge(cell.row(), text) : grades_.TypeScale(cell.row(), text);
  // Reports the whole table, so an edit that also alters the text of other rows shows there too.
  if (accepted) emit dataChanged(index(0, 0), index(rowCount() - 1, kColumnCount - 1));
  return accepted;
}

QString GradeTable::TextOf(const QModelIndex& cell) const {
  if (cell.column() == kStyleColumn) return tr("设置");
  return ToQt(cell.column() == kValueColumn ? grades_.ValueText(cell.row()) : grades_.ScaleText(cell.row()));
}

}  // namespace lumbra
