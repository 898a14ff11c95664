/*
 * Shows a FieldList in a Qt table and edits it in the cells. Model owns the list: editors reach it
 * through data, flags and setData, while AppendField and RemoveCurrentField go through the model's
 * own Append and Remove. A refused name starts the refusal_ timer, which shows its box when the
 * event loop runs again; until then FinishEditing can see the refusal. The value in an open editor
 * is not yet in the list, so FinishEditing has to come before fields() is read for saving.
 */
#include "suite/shell/data/field_table.h"

#include <QComboBox>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTimer>

#include "platform/os/messages.h"
#include "suite/widgets/qt_types.h"

namespace lumbra {
namespace {

// The order is that of the titles in headerData. setData reports changes from kName to kLength, so
// these two must stay first and last.
enum Column { kName, kAlias, kType, kLength, kColumnCount };

/// Edits a field's type in a drop-down list.
class TypeDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
    auto* const list = MakeChild<QComboBox>(parent);
    for (const FieldType type : OfferedFieldTypes()) list->addItem(ToQt(FieldTypeName(type)), static_cast<int>(type));
    // Commits as soon as a type is picked, not just when the editor closes, so the length cell
    // follows at once. The cast is needed because this method is const and the signal is not.
    connect(list, &QComboBox::activated, this,
            [this, list] { emit const_cast<TypeDelegate*>(this)->commitData(list); });
    return list;
  }

  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    auto* const list = static_cast<QComboBox*>(editor);
    // A type that is not offered is not found, which gives index -1 and an empty box. currentData
    // is then invalid, so setModelData writes nothing and the field keeps its type.
    list->setCurrentIndex(list->findData(index.data(Qt::EditRole)));
  }

  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    if (const QVariant type = static_cast<QComboBox*>(editor)->currentData(); type.isValid())
      model->setData(index, type);
  }
};

}  // namespace

class FieldTable::Model final : public QAbstractTableModel {
 public:
  Model(const CATT_STRU& structure, QObject* parent) : QAbstractTableModel(parent), fields_(structure) {
    // With no interval set, the timer fires on the next pass of the event loop and is inactive
    // from then on.
    refusal_.setSingleShot(true);
    connect(&refusal_, &QTimer::timeout, [] { _uiMsgWarning("字段名称不能为空，也不能与其他字段相同。"); });
  }

  const FieldList& fields() const { return fields_; }
  bool IsRefusing() const { return refusal_.isActive(); }

  void Append() {
    // Qt needs the change enclosed by these calls to keep its indexes and selection right. The new
    // row's number is the old size: 3 when there are three fields.
    beginInsertRows({}, fields_.size(), fields_.size());
    fields_.Append();
    endInsertRows();
  }

  void Remove(int row) {
    beginRemoveRows({}, row, row);
    fields_.Remove(row);
    endRemoveRows();
  }

  int rowCount(const QModelIndex& /*parent*/) const override { return fields_.size(); }
  int columnCount(const QModelIndex& /*parent*/) const override { return kColumnCount; }

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    constexpr const char* kTitles[] = {"字段名称", "别名", "类型", "长度"};
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return kTitles[section];
    return QAbstractTableModel::headerData(section, orientation, role);
  }

  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};

    const CFIELD_HEAD& head = fields_[index.row()];
    switch (index.column()) {
      case kName:
        return ToQt(head.name);
      case kAlias:
        return ToQt(AliasOf(head));
      case kType:
        // The editor gets the number that it looks up in its list, the cell gets the name.
        return role == Qt::EditRole ? QVariant(static_cast<int>(head.type)) : ToQt(FieldTypeName(head.type));
      default:
        if (head.type != FieldType::kText) return {};
        // An unlimited field reads "不限" in the cell but 0 in the editor.
        return role == Qt::DisplayRole && head.length == 0 ? QVariant("不限") : TextCapacityOf(head);
    }
  }

  Qt::ItemFlags flags(const QModelIndex& index) const override {
    // Validity is tested first, since the other tests look up the row.
    const bool fixed = !index.isValid() || (index.column() == kName && fields_.IsStored(index.row())) ||
                       (index.column() == kLength && fields_[index.row()].type != FieldType::kText);
    return QAbstractTableModel::flags(index).setFlag(Qt::ItemIsEditable, !fixed);
  }

  bool setData(const QModelIndex& index, const QVariant& value, int /*role*/) override {
    // An editor closed without a change must leave no trace. For an unlimited text field it hands
    // back 0, which SetTextCapacity would turn into a limit of 1 byte.
    if (value == data(index, Qt::EditRole)) return true;

    const int row = index.row();
    if (index.column() == kName && !fields_.Rename(row, FromQt(value.toString()))) {
      refusal_.start();
      return false;
    }
    if (index.column() == kAlias) fields_.SetAlias(row, FromQt(value.toString()));
    if (index.column() == kType) fields_.SetType(row, static_cast<FieldType>(value.toInt()));
    if (index.column() == kLength) fields_.SetTextCapacity(row, value.toInt());
    // Reports the whole row, because a new type also changes the length cell and whether it can be
    // edited.
    emit dataChanged(index.siblingAtColumn(kName), index.siblingAtColumn(kLength));
    return true;
  }

 private:
  FieldList fields_;
  QTimer refusal_;  ///< Holds back its box until the cell's editor has closed.
};

FieldTable::FieldTable(const CATT_STRU& structure, bool read_only, QWidget* parent)
    : QTableView(parent), model_(MakeChild<Model>(structure, this)) {
  setModel(model_);
  setItemDelegateForColumn(kType, MakeChild<TypeDelegate>(this));
  setEditTriggers(read_only ? NoEditTriggers : DoubleClicked | SelectedClicked | EditKeyPressed | AnyKeyPressed);
  setSelectionMode(SingleSelection);
  setAlternatingRowColors(true);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}

const FieldList& FieldTable::fields() const { return model_->fields(); }

void FieldTable::AppendField() {
  model_->Append();
  // The list has already grown, so the new field is at size - 1.
  setCurrentIndex(model_->index(fields().size() - 1, kName));
  edit(currentIndex());
}

bool FieldTable::FinishEditing() {
  // For a cell being edited, indexWidget gives its editor. Committing runs setData before it
  // returns, so a refusal is already known on the next line.
  if (QWidget* const editor = indexWidget(currentIndex())) commitData(editor);
  return !model_->IsRefusing();
}

void FieldTable::RemoveCurrentField() {
  // An empty table has no selection, which keeps the invalid row -1 away from Remove.
  if (selectionModel()->hasSelection()) model_->Remove(currentIndex().row());
}

}  // namespace lumbra
