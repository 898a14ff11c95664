/*
 * Mirrors the nodes of a data centre as a tree with a name, a check box and a state icon. A node
 * event marks the tree as stale and starts a zero timer, so a burst of events costs one Refresh;
 * methods that look up items or paths refresh first instead of waiting. What the user does is
 * written to the nodes as values or commands, and the items follow from the nodes. While Refresh
 * runs, refreshing_ keeps the signals of its own changes from being written back.
 */
#include "suite/shell/tree/dc_tree_ctrl.h"

#include <QContextMenuEvent>
#include <QDrag>
#include <QHeaderView>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>
#include <algorithm>

#include "lumbra/document/interfaces/layer_state.h"
#include "lumbra/document/interfaces/map_layer.h"
#include "lumbra/document/node/node_link.h"
#include "suite/project/items/data_item.h"
#include "suite/project/items/node_types.h"
#include "suite/project/project_library.h"
#include "suite/shell/shell_calls.h"
#include "suite/shell/tree/tree_commands.h"
#include "suite/widgets/icons.h"
#include "suite/widgets/qt_types.h"

namespace lumbra {
namespace {

enum Column { kNameColumn, kStateColumn };
// The path is an item's one tie to its node: nodes are opened anew from it when needed, and
// RefreshItem matches items to nodes by it.
constexpr int kPathRole = Qt::UserRole;
constexpr int kIconRole = Qt::UserRole + 1;

constexpr char kItemsFormat[] = "application/x-lumbra-items";

constexpr std::pair<std::string_view, std::string_view> kIconByType[] = {
    {"", "project"},         {"GROUP", "group"},    {"NCLS", "network"},     {"QELNCLS", "network"},
    {"SFCLSPNT", "points"},  {"NETSPNT", "points"}, {"67PNT", "points"},     {"SFCLSLIN", "lines"},
    {"NETSLIN", "lines"},    {"67LIN", "lines"},    {"SFCLSREG", "regions"}, {"67REG", "regions"},
    {"ACLS", "annotations"}, {"OCLS", "attrtable"}, {"IMG", "影像"},         {"RDS", "影像"},
    {"RCAT", "影像"}};

// A null item gives an empty path, so callers may pass currentItem() unchecked.
std::string PathOf(const QTreeWidgetItem* item) {
  return item ? FromQt(item->data(kNameColumn, kPathRole).toString()) : "";
}

CDcNode NodeOf(CDataCenter* center, const QTreeWidgetItem* item) {
  CDcNode node;
  if (item) node.Open(center, PathOf(item));
  return node;
}

/// A node keeps a selectable layer as visible, so the layer itself is asked first.
uint32_t StateOf(const CDcNode& node) {
  if (Ref<IMapLayer> layer; CXGetLayer(CLGetGlobalQelData(), node.GetPath(), &layer)) return LayerStateOf(*layer);
  // A value that is no known state word counts as visible.
  return LayerStateOfWord(node.GetValue(kStateKey)).value_or(kLayerVisible);
}

bool IsSubType(const CDcNode& node) { return node.GetValue(kNodeTypeKey) == kSubTypeNode; }

bool IsLayer(const CDcNode& node) { return node.GetPath() != kProjectRootPath && !IsSubType(node); }

/// Layers and the sub-types of their data can be switched on and off.
bool HasSwitch(const CDcNode& node) { return node.GetPath() != kProjectRootPath; }

bool TakesChildren(const CDcNode& node) {
  return node.GetPath() == kProjectRootPath || node.GetValue(kNodeTypeKey) == kGroupNode;
}

/// Drawing an icon is not free, so it is set only when its name changes.
void SetIcon(QTreeWidgetItem& item, Column column, std::string_view name) {
  if (item.data(column, kIconRole) == ToQt(name)) return;
  item.setData(column, kIconRole, ToQt(name));
  item.setIcon(column, IconNamed(name));
}

void ShowSwitch(QTreeWidgetItem& item, uint32_t state) {
  // Any state but invisible ticks the box, so locked, selectable and editable layers look alike in
  // this column.
  item.setCheckState(kNameColumn, state == kLayerInvisible ? Qt::Unchecked : Qt::Checked);
}

/// A click on a layer's state locks it, lets it be selected, and lets it be edited, in turn.
uint32_t NextState(uint32_t state) {
  // Visible goes to selectable, selectable to editable, and whatever is left to visible. So a
  // click on the active layer asks for the locked state, and a click on a layer that is off asks
  // for it to be visible.
  return state == kLayerVisible ? kLayerSelectable : state == kLayerSelectable ? kLayerEditable : kLayerVisible;
}

void ShowState(QTreeWidgetItem& item, uint32_t state) {
  // The first match wins, so the tests run from the highest level down; in the other order, a
  // state that has several levels would show the icon of its lowest.
  const auto [icon, tip] = HasLevel(state, kLayerActive)       ? std::pair{"active", "当前编辑"}
                           : HasLevel(state, kLayerEditable)   ? std::pair{"editable", "可编辑, 单击锁定"}
                           : HasLevel(state, kLayerSelectable) ? std::pair{"selectable", "可选择, 单击后可编辑"}
                           : state != kLayerInvisible          ? std::pair{"visible", "已锁定, 单击后可选择"}
                                                               : std::pair{"unvisible", "已关闭"};
  ShowSwitch(item, state);
  item.setToolTip(kStateColumn, tip);
  SetIcon(item, kStateColumn, icon);
}

/// A layer whose data does not open is named in grey italics, and its tip says why.
void ShowDataState(QTreeWidgetItem& item, const CDcNode& node) {
  tagQelDataItem record;
  const bool lacks = CXGetInfoByDcPath(CLGetGlobalQelData(), node.GetPath(), &record) && !record.why_no_data.empty();
  const QString tip = lacks ? QObject::tr("数据无法打开: %1").arg(ToQt(record.why_no_data)) : QString();
  // The tip doubles as a record of what is shown: while it is the same, font and colour already
  // fit. A new item has no tip and the default look, which suits a layer whose data opens.
  if (item.toolTip(kNameColumn) == tip) return;

  QFont font = item.font(kNameColumn);
  font.setItalic(lacks);
  item.setFont(kNameColumn, font);
  item.setForeground(kNameColumn, lacks ? QBrush(Qt::gray) : QBrush());
  item.setToolTip(kNameColumn, tip);
}

/// Roomy rows, of which only the name can be edited.
class RowDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // Rows are at least 24 pixels high; the 0 leaves the width as it was.
    return QStyledItemDelegate::sizeHint(option, index).expandedTo({0, 24});
  }

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // Items are flagged as editable as a whole, so the state column is kept from opening an editor
    // here.
    return index.column() == kNameColumn ? QStyledItemDelegate::createEditor(parent, option, index) : nullptr;
  }

 protected:
  /// The row's highlight shows the current item; a focus frame around its name would look like an open rename box.
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    option->state &= ~QStyle::State_HasFocus;
  }
};

}  // namespace

CQelDcTreeCtrl::CQelDcTreeCtrl(QWidget* parent) : QTreeWidget(parent) {
  setColumnCount(2);
  setHeaderHidden(true);
  header()->setStretchLastSection(false);
  // Without this, the style's minimum could make the 26 pixels of the state column wider.
  header()->setMinimumSectionSize(0);
  header()->setSectionResizeMode(kNameColumn, QHeaderView::Stretch);
  header()->resizeSection(kStateColumn, 26);
  setItemDelegate(MakeChild<RowDelegate>(this));
  setSelectionMode(ExtendedSelection);
  setEditTriggers(EditKeyPressed);
  setDragDropMode(DragDrop);
  UsePaleSelection(*this);

  refresh_timer_.setSingleShot(true);
  connect(&refresh_timer_, &QTimer::timeout, this, [this] {
    // A locked tree stays stale. The unlocking event starts the timer again, and that run catches
    // up.
    if (locks_ == 0) Refresh();
  });
  connect(this, &QTreeWidget::itemChanged, this, &CQelDcTreeCtrl::OnItemChanged);
  connect(this, &QTreeWidget::itemClicked, this, &CQelDcTreeCtrl::OnItemClicked);
  connect(this, &QTreeWidget::itemExpanded, this,
          [this](auto* item) { SetNodeValue(item, kExpandedKey, FormatNodeFlag(true)); });
  connect(this, &QTreeWidget::itemCollapsed, this,
          [this](auto* item) { SetNodeValue(item, kExpandedKey, FormatNodeFlag(false)); });
}

// Moves the tree to another centre. The lock count starts over, since locks of the former centre
// mean nothing here. The tree must be marked stale before Refresh, which otherwise returns at
// once, and cleared, because Refresh would reuse the old root item.
void CQelDcTreeCtrl::SetDataCenter(CDataCenter* center) {
  center_ = center;
  observation_ = center ? center->Observe(std::bind_front(&CQelDcTreeCtrl::OnNodeEvent, this)) : nullptr;
  locks_ = 0;
  stale_ = true;
  clear();
  Refresh();
}

void CQelDcTreeCtrl::OnNodeEvent(const DcEvent& event) {
  // Marked before the commands below are handled, so that ItemAt refreshes at once and finds a
  // node that was made only just before.
  stale_ = true;
  refresh_timer_.start(0);

  if (event.key == kLockTreeCommand) ++locks_;
  // Held at 0, so that a surplus unlock does no harm: at -1, the next lock would only bring the
  // count back to 0 and the tree would not be held.
  if (event.key == kUnlockTreeCommand) locks_ = std::max(0, locks_ - 1);
  if (CDcNode node; event.key == kToggleStateTreeCommand && node.Open(center_, event.path))
    OnToggleState(node, event.value);
  if (event.key != kFocusTreeCommand && event.key != kEditLabelTreeCommand) return;

  QTreeWidgetItem* const item = ItemAt(event.path);
  setFocus();
  // Selecting whole rows and clearing the rest makes this the one selected item, which CurrentPath
  // then answers.
  setCurrentItem(item, kNameColumn, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  scrollToItem(item);
  if (event.key == kEditLabelTreeCommand) editItem(item, kNameColumn);
}

void CQelDcTreeCtrl::Refresh() {
  // The mark is taken off before the walk, so a change that comes in during it sets the mark again
  // for the timer. A nested call returns before it touches the mark.
  if (refreshing_ || !std::exchange(stale_, false)) return;
  CDcNode root;
  if (!root.Open(center_, kProjectRootPath)) return;

  const QScopedValueRollback refreshing(refreshing_, true);
  // The project's root is the single top-level item, made at the first refresh and reused
  // afterwards.
  RefreshItem(topLevelItemCount() > 0 ? *topLevelItem(0) : *MakeChild<QTreeWidgetItem>(this), root);
}

// Brings one item and, by recursion, all below it into line with the nodes, reusing items by path.
// With items A, B, C and child nodes C, A, the item C is found at 2 and moved to 0, A is then
// found in place at 1, and B, left over at 2, is deleted.
void CQelDcTreeCtrl::RefreshItem(QTreeWidgetItem& item, const CDcNode& node) {
  const auto* const icon =
      std::ranges::find(kIconByType, node.GetValue(kNodeTypeKey), [](const auto& entry) { return entry.first; });
  const std::string name = node.GetValue(kNameKey);
  item.setData(kNameColumn, kPathRole, ToQt(node.GetPath()));
  item.setText(kNameColumn, name.empty() ? tr("未命名") : ToQt(name));
  // Tree items are not editable by default, and renaming needs this flag.
  item.setFlags(item.flags() | Qt::ItemIsEditable);
  SetIcon(item, kNameColumn, icon == std::end(kIconByType) ? "layermanage" : icon->second);
  if (IsLayer(node)) {
    ShowState(item, StateOf(node));
    ShowDataState(item, node);
  }
  // A sub-type gets the check box but no state icon; the root gets neither.
  if (IsSubType(node)) ShowSwitch(item, StateOf(node));

  // Items that stay where they are keep their selection and an open editor.
  int row = 0;
  for (const CDcNode& child : node.GetChildren()) {
    int found = row;
    while (found < item.childCount() && PathOf(item.child(found)) != child.GetPath()) ++found;
    if (found == item.childCount()) {
      item.insertChild(row, MakeChild<QTreeWidgetItem>());
    } else if (found != row) {
      item.insertChild(row, item.takeChild(found));
    }
    RefreshItem(*item.child(row++), child);
  }
  while (item.childCount() > row) std::unique_ptr<QTreeWidgetItem>(item.takeChild(row)).reset();
  // Just the written form of false folds the item, so a node with any other value is unfolded.
  item.setExpanded(!EqualsNoCase(node.GetValue(kExpandedKey), FormatNodeFlag(false)));
}

// Walks the whole tree in search of the path, and gives null when no item has it.
QTreeWidgetItem* CQelDcTreeCtrl::ItemAt(std::string_view path) {
  Refresh();
  for (QTreeWidgetItemIterator item(this); *item; ++item) {
    if (PathOf(*item) == path) return *item;
  }
  return nullptr;
}

std::vector<std::string> CQelDcTreeCtrl::SelectedPaths() {
  Refresh();
  std::vector<std::string> paths;
  // The iterator runs from top to bottom whatever the order of selecting, and OnDrop relies on
  // that to keep dragged items in sequence.
  for (QTreeWidgetItemIterator item(this, QTreeWidgetItemIterator::Selected); *item; ++item)
    paths.push_back(PathOf(*item));
  return paths;
}

std::string CQelDcTreeCtrl::CurrentPath() {
  const std::vector<std::string> selected = SelectedPaths();
  // The current item need not be selected, so a single selected item takes precedence. With none
  // or several selected, the current one decides.
  return selected.size() == 1 ? selected.front() : PathOf(currentItem());
}

std::string CQelDcTreeCtrl::CaretPath() {
  Refresh();
  return PathOf(currentItem());
}

void CQelDcTreeCtrl::SetNodeValue(const QTreeWidgetItem* item, std::string_view key, std::string_view value) {
  // Unfolding items during a refresh emits the same signals as the user does; those are dropped
  // here.
  if (!refreshing_) NodeOf(center_, item).SetValue(key, value);
}

// The signal does not say what changed, so the item is compared with its node: first the check
// box, then the name. A refresh is due in either case, so a name cleared to blanks is not stored
// and the node's own name comes back.
void CQelDcTreeCtrl::OnItemChanged(QTreeWidgetItem* item) {
  if (refreshing_) return;
  const CDcNode node = NodeOf(center_, item);
  const std::string name = FromQt(item->text(kNameColumn).trimmed());
  const bool checked = item->checkState(kNameColumn) == Qt::Checked;
  stale_ = true;
  refresh_timer_.start(0);

  if (HasSwitch(node) && checked != (StateOf(node) != kLayerInvisible)) {
    SetNodeValue(item, kToggleStateTreeCommand, *LayerStateWord(checked ? kLayerVisible : kLayerInvisible));
  } else if (!name.empty() && name != node.GetValue(kNameKey)) {
    SetNodeValue(item, kNameKey, name);
  }
}

void CQelDcTreeCtrl::OnItemClicked(QTreeWidgetItem* item, int column) {
  const CDcNode node = NodeOf(center_, item);
  // Clicks on the state column of the root or of a sub-type do nothing, as these have no state to
  // step through.
  if (column == kStateColumn && IsLayer(node))
    SetNodeValue(item, kToggleStateTreeCommand, *LayerStateWord(NextState(StateOf(node))));
}

void CQelDcTreeCtrl::contextMenuEvent(QContextMenuEvent* event) {
  event->accept();
  OnRightClick();
}

// Finds where a drop at the point would land: a parent path and, for a place beside an item, a
// marker. Above the middle of a row whose path ends in "/B" the marker is ">B", for before it;
// otherwise it is "<B", for behind it.
std::optional<CQelDcTreeCtrl::DropTarget> CQelDcTreeCtrl::DragDcTest(QPoint point) {
  Refresh();
  if (!center_) return std::nullopt;
  const QTreeWidgetItem* const item = itemAt(point);
  // Empty space and the root's own row both mean the project itself, with no sibling to land
  // beside.
  if (!item || !item->parent()) return DropTarget{std::string(kProjectRootPath)};

  // The middle of a group's row is the group itself, and its edges are the places beside it.
  const QRect row = visualItemRect(item);
  const int from_middle = point.y() - row.center().y();
  // In a row 24 pixels high the limit is 8, so offsets from -7 to 7 mean the group itself and
  // those further out mean beside it.
  if (TakesChildren(NodeOf(center_, item)) && std::abs(from_middle) < row.height() / 3) return DropTarget{PathOf(item)};
  // A place beside an item counts only if its parent takes children, which rules out the rows
  // inside a network or below a layer.
  if (!TakesChildren(NodeOf(center_, item->parent()))) return std::nullopt;

  const std::string path = PathOf(item);
  return DropTarget{PathOf(item->parent()), (from_middle < 0 ? ">" : "<") + path.substr(path.rfind('/') + 1)};
}

QStringList CQelDcTreeCtrl::mimeTypes() const { return {kItemsFormat, "text/plain"}; }

// The drag carries paths, one to a line, and not the items. The result of exec is not used to
// remove rows, as the base class does after a move; they change with the nodes.
void CQelDcTreeCtrl::startDrag(Qt::DropActions) {
  auto* const data = MakeChild<QMimeData>();
  data->setData(kItemsFormat, QByteArray::fromStdString(Join(SelectedPaths(), "\n")));
  auto* const drag = MakeChild<QDrag>(this);
  drag->setMimeData(data);
  drag->exec(Qt::MoveAction);
}

void CQelDcTreeCtrl::dragEnterEvent(QDragEnterEvent* event) {
  QTreeWidget::dragEnterEvent(event);
  // Replaces the verdict of the base class, so it must come after that call. The insert mark is
  // drawn only in the dragging state, which is therefore set to match.
  event->setAccepted(event->mimeData()->hasFormat(kItemsFormat) || event->mimeData()->hasText());
  if (event->isAccepted()) setState(DraggingState);
}

void CQelDcTreeCtrl::dragMoveEvent(QDragMoveEvent* event) {
  QTreeWidget::dragMoveEvent(event);  // It draws the insert mark and scrolls.
  // The tree's own test has the last word over what the base class decided, again after its call.
  DragDcTest(event->position().toPoint()) ? event->acceptProposedAction() : event->ignore();
}

// The base class is not called, since it would insert items by itself. Its clearing up is
// therefore done here: scrolling stops, the state is reset, and the repaint removes the insert
// mark.
void CQelDcTreeCtrl::dropEvent(QDropEvent* event) {
  stopAutoScroll();
  setState(NoState);
  viewport()->update();
  event->setAccepted(OnDrop(*event->mimeData(), event->position().toPoint()));
}

// Moves the dragged nodes one by one and answers whether at least one moved. Dropping A and B
// behind X takes B first, giving X, B, and then A, giving X, A, B.
bool CQelDcTreeCtrl::OnDrop(const QMimeData& data, QPoint point) {
  const std::optional<DropTarget> target = DragDcTest(point);
  std::vector<std::string> paths = Split(data.data(kItemsFormat).toStdString(), '\n');
  if (!target) return false;

  // Each lands next to the same sibling, so behind it the last must go first. A network keeps its own layers.
  if (target->marker.starts_with('<')) std::ranges::reverse(paths);
  bool moved = false;
  for (const std::string& path : paths) {
    CDcNode parent;
    // The parent that an item comes from must take children as well, so sub-types of a layer are
    // passed over while the rest still move.
    if (!parent.Open(center_, DcPathGetParent(path)) || !TakesChildren(parent)) continue;
    moved |= CXMoveItem(CLGetGlobalQelData(), path, target->path, target->marker) != kNoItem;
  }
  return moved;
}

}  // namespace lumbra
