#include "suite/shell/data/attribute_table.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScopedValueRollback>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "lumbra/document/interfaces/layer_selection.h"
#include "lumbra/document/interfaces/map_layer.h"
#include "platform/framework/data_center.h"
#include "platform/framework/messages.h"
#include "platform/geodb/classes/stored_class.h"
#include "platform/os/messages.h"
#include "suite/project/items/data_item.h"
#include "suite/project/project_library.h"
#include "suite/project/project_messages.h"
#include "suite/shell/data/attribute_rows.h"
#include "suite/shell/data/field_list.h"
#include "suite/shell/data/object_locator.h"
#include "suite/shell/layer_editing.h"
#include "suite/shell/shell_calls.h"
#include "suite/shell/shell_messages.h"
#include "suite/shell/view/map_selector.h"
#include "suite/widgets/qt_types.h"

namespace lumbra {
namespace {

constexpr int kColumnWidth = 120;

/// Tells stored classes apart, however often each was opened: the GUIDs of the database and of the class.
using ClassIdentity = std::pair<Guid, Guid>;

ClassIdentity IdentityOfClass(CStoredCls* cls) {
  const CGDataBase* const database = cls ? cls->GetGDataBase() : nullptr;
  return database ? ClassIdentity(database->GetGUID(), cls->GetInfo().value_or(ClassInfo{}).guid) : ClassIdentity();
}

/// The class object of an item of the current project that shows the class; one that may be edited, if there is any.
/// It is looked up at each use, because items drop theirs without notice.
CStoredCls* FindItemClass(const ClassIdentity& identity) {
  CQelProject* const project = CLGetGlobalQelData();
  CStoredCls* found = nullptr;
  for (int index = 0; index < CXGetItemCount(project); ++index) {
    CStoredCls* const cls = CXGetItemInfo(project, index)->object;
    if (cls && IdentityOfClass(cls) == identity && !EHAskEditable(found)) found = cls;
  }
  return found;
}

/// The selection of the layer that shows the class in the current project; null when there is none.
Ref<ILayerSelection> FindItemSelection(const ClassIdentity& identity) {
  CQelProject* const project = CLGetGlobalQelData();
  for (int index = 0; index < CXGetItemCount(project); ++index) {
    const tagQelDataItem* const item = CXGetItemInfo(project, index);
    Ref<IMapLayer> layer;
    if (item->object && IdentityOfClass(item->object) == identity && CXGetLayer(project, item->dc_path, &layer)) {
      if (auto selection = layer.As<ILayerSelection>()) return selection;
    }
  }
  return nullptr;
}

class AttributeModel final : public QAbstractTableModel {
 public:
  AttributeModel(AttributeRows rows, const ClassIdentity& identity) : rows_(std::move(rows)), identity_(identity) {}

  AttributeRows& rows() { return rows_; }
  void ShowOnly(const std::optional<std::vector<ObjectId>>& ids) {
    beginResetModel();
    rows_.ShowOnly(ids);
    endResetModel();
  }
  void SetEditable(bool editable) { editable_ = editable; }

  int rowCount(const QModelIndex& /*parent*/) const override { return rows_.RowCount(); }
  int columnCount(const QModelIndex& /*parent*/) const override { return static_cast<int>(rows_.columns().size()); }

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return QString::number(rows_.IdOf(section));

    const CFIELD_HEAD& head = rows_.columns()[section];
    return ToQt(AliasOf(head).empty() ? head.name : AliasOf(head));
  }

  QVariant data(const QModelIndex& index, int role) const override {
    if (role == Qt::DisplayRole || role == Qt::EditRole) return ToQt(rows_.TextAt(index.row(), index.column()));

    const FieldType type = rows_.columns()[index.column()].type;
    const bool is_number = type >= FieldType::kByte && type <= FieldType::kNumber;
    return role == Qt::TextAlignmentRole && is_number ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
  }

  Qt::ItemFlags flags(const QModelIndex& index) const override {
    const bool editable = editable_ && index.isValid() && !HoldsBytes(rows_.columns()[index.column()].type);
    return QAbstractTableModel::flags(index).setFlag(Qt::ItemIsEditable, editable);
  }

  bool setData(const QModelIndex& index, const QVariant& value, int /*role*/) override {
    CStoredCls* const cls = FindItemClass(identity_);
    if (!EHAskEditable(cls) || value == data(index, Qt::EditRole)) return false;

    const std::string objection = rows_.Write(*cls, index.row(), index.column(), FromQt(value.toString()));
    if (!objection.empty()) {
      // Later, since a box now would take the focus from the cell's editor and make it hand over its text again.
      QTimer::singleShot(0, [objection] { _uiMsgWarning(objection); });
      return false;
    }
    emit dataChanged(index, index);
    EHInvalidate();
    return true;
  }

 private:
  mutable AttributeRows rows_;
  ClassIdentity identity_;
  bool editable_ = false;
};

/// Lives for as long as the current project has an item that shows its class.
class AttributePane final : public QWidget {
 public:
  AttributePane(AttributeRows rows, const ClassIdentity& identity, std::string_view title)
      : identity_(identity), model_(std::move(rows), identity), summary_(MakeChild<QLabel>(this)) {
    setWindowTitle(tr("属性表 - %1").arg(ToQt(title)));
    summary_->setContentsMargins(8, 2, 8, 4);

    auto* const layout = MakeChild<QVBoxLayout>(this);
    layout->setContentsMargins({});
    layout->setSpacing(2);
    layout->addWidget(MakeTable());
    auto* const bottom = MakeChild<QHBoxLayout>();
    bottom->addWidget(summary_, 1);
    bottom->addWidget(only_selected_);
    layout->addLayout(bottom);
    only_selected_->setContentsMargins(8, 2, 8, 4);
    connect(only_selected_, &QCheckBox::toggled, this, &AttributePane::ShowSelectedOnly);

    project_changed_.setSingleShot(true);
    connect(&project_changed_, &QTimer::timeout, this, &AttributePane::FollowProject);
    observation_ = CXGetDataCenter(CLGetGlobalQelData())->Observe([this](const DcEvent&) { project_changed_.start(); });
    selection_observation_ = CLObserveSelection([this] { FollowMapSelection(); });
    FollowProject();
  }

  const ClassIdentity& identity() const { return identity_; }

 private:
  QTableView* MakeTable() {
    auto* const table = MakeChild<QTableView>(this);
    table->setFrameShape(QFrame::NoFrame);
    table->setAlternatingRowColors(true);
    table->setWordWrap(false);
    table->horizontalHeader()->setDefaultSectionSize(kColumnWidth);

    // Highlighted headers ask whether whole columns are selected, which walks every row.
    table->horizontalHeader()->setSectionsClickable(false);
    table->setCornerButtonEnabled(false);
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);

    QHeaderView* const ids = table->verticalHeader();
    ids->setSectionResizeMode(QHeaderView::Fixed);
    ids->setDefaultSectionSize(fontMetrics().height() + 6);
    connect(ids, &QHeaderView::sectionDoubleClicked, this, &AttributePane::ShowOnMap);
    table->setModel(&model_);
    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this, table] { SelectOnMap(table->selectionModel()->selectedIndexes()); });
    table_ = table;
    return table;
  }

  /// A selection made elsewhere leaves no row picked that it may not hold, and the rows that show only the selected
  /// follow it. One that the table made keeps the rows it was made from.
  void FollowMapSelection() {
    if (selecting_) return;
    {
      const QScopedValueRollback following(selecting_, true);
      table_->clearSelection();
    }
    if (only_selected_->isChecked()) ShowSelectedOnly(true);
  }

  /// The rows that the user selected become the map's selection.
  void SelectOnMap(const QModelIndexList& cells) {
    const Ref<ILayerSelection> layer = FindItemSelection(identity_);
    if (!layer || selecting_) return;
    const QScopedValueRollback selecting(selecting_, true);

    std::vector<int> rows;
    for (const QModelIndex& cell : cells) rows.push_back(cell.row());
    std::ranges::sort(rows);
    rows.erase(std::ranges::unique(rows).begin(), rows.end());
    if (const std::unique_ptr<CObjectSet> objects = model_.rows().SetOf(rows))
      CLChangeSelection([&](MapSelector& selector) { selector.SelectObjects(*layer, *objects); });
  }

  void ShowSelectedOnly(bool only) {
    const Ref<ILayerSelection> layer = FindItemSelection(identity_);
    model_.ShowOnly(only && layer ? MapSelector::SelectedIn(*layer).value_or(std::vector<ObjectId>())
                                  : std::optional<std::vector<ObjectId>>());
    FollowProject();
  }

  /// Selects the row's object on the map, brings it into view and makes it blink.
  void ShowOnMap(int row) {
    CStoredCls* const cls = FindItemClass(identity_);
    const Feature* const feature = cls ? model_.rows().FeatureAt(row) : nullptr;
    const Ref<ILayerSelection> layer = FindItemSelection(identity_);
    const int rows[] = {row};
    const std::unique_ptr<CObjectSet> objects = model_.rows().SetOf(rows);
    if (!feature || !layer || !objects) return;

    {
      const QScopedValueRollback selecting(selecting_, true);
      CLChangeSelection([&](MapSelector& selector) { selector.SelectObjects(*layer, *objects); });
    }
    GoTo(*cls, feature->shape.get());
    CLFlashSelection();
  }

  void FollowProject() {
    CStoredCls* const cls = FindItemClass(identity_);
    if (!cls) return CLClosePane(this);

    const bool editable = EHAskEditable(cls);
    model_.SetEditable(editable);
    summary_->setText(tr("共 %L1 条记录。双击行号在地图上定位；%2")
                          .arg(model_.rows().RowCount())
                          .arg(editable ? tr("双击单元格修改。") : tr("图层不可编辑，属性只读。")));
  }

  void OnMessage(int32_t message, const Variant& argument, int32_t* result) {
    if (message == kLayerDeletedMessage || message == kProjectClosedMessage) project_changed_.start();
    if (message != kDataInUseMessage && message != kReleaseDataMessage) return;

    const auto* const item = argument.address<const tagQelDataItem>();
    if (!item || IdentityOfClass(item->object) != identity_) return;
    if (message == kDataInUseMessage) Give(result, 1);
    if (message == kReleaseDataMessage) CLClosePane(this);
  }

  ClassIdentity identity_;
  AttributeModel model_;
  QLabel* summary_;
  QCheckBox* only_selected_ = MakeChild<QCheckBox>(tr("只显示选中的记录"), this);
  QTableView* table_ = nullptr;
  /// While the table changes the map's selection, or the map's selection the table's.
  bool selecting_ = false;
  QTimer project_changed_;  ///< Waits until the project is whole again.
  std::shared_ptr<void> observation_;
  std::shared_ptr<void> selection_observation_;
  MessageListener listener_{std::bind_front(&AttributePane::OnMessage, this)};
};

/// Null when the class has none.
AttributePane* FindPane(const ClassIdentity& identity) {
  for (QTableView* table : CLGetMainWindow()->findChildren<QTableView*>()) {
    auto* const pane = dynamic_cast<AttributePane*>(table->parentWidget());
    if (pane && pane->identity() == identity) return pane;
  }
  return nullptr;
}

}  // namespace

int CLSendQueryDataList(CStoredCls* cls, std::string_view condition, std::string_view title) {
  constexpr int kNothingToShow = -1;
  const ClassIdentity identity = IdentityOfClass(cls);
  if (!CLGetMainWindow() || !FindItemClass(identity)) return kNothingToShow;

  AttributeRows rows(*cls, condition);
  const int count = rows.RowCount();
  if (count == 0) return kNothingToShow;

  // Two tables of one class would not see each other's edits.
  if (AttributePane* const earlier = FindPane(identity)) CLClosePane(earlier);
  CLShowPane(MakeChild<AttributePane>(std::move(rows), identity, title));
  return count;
}

}  // namespace lumbra
