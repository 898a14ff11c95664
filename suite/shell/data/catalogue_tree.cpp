/*
 * Fills a tree with servers, and optionally folders, and fetches the children of an entry each
 * time it is unfolded. Unfolding an item signals Load, which replaces its children through
 * AddEntries; that in turn unfolds remembered entries and so triggers Load for them. The set of
 * unfolded URLs outlives the items, which is how a reload or a new filter restores the open
 * branches. The filter decides separately what is shown and what may be chosen or dragged.
 */
#include "suite/shell/data/catalogue_tree.h"

#include <QAction>
#include <QKeyEvent>
#include <QMimeData>
#include <QTreeWidgetItemIterator>

#include "common/utility/url_login.h"
#include "platform/geodb/kinds.h"
#include "platform/object/text.h"
#include "platform/os/messages.h"
#include "suite/widgets/icons.h"
#include "suite/widgets/qt_types.h"

namespace lumbra {
namespace {

using Kind = DataEntry::Kind;

constexpr Qt::Key kReloadKey = Qt::Key_F5;

// The event must be a key event, since the cast is unchecked. With Ctrl or Shift held, the key
// doesn't count.
bool IsReloadKey(const QEvent& event) {
  const auto& key = static_cast<const QKeyEvent&>(event);
  return key.key() == kReloadKey && key.modifiers() == Qt::NoModifier;
}

// The class kind goes first; geometry matters only for kinds not named here.
std::string_view ClassIconOf(const DataEntry& entry) {
  if (entry.class_kind == SpaceKind::kNetwork) return "network";
  if (entry.class_kind == SpaceKind::kAnnotationClass) return "annotations";
  if (entry.class_kind == SpaceKind::kObjectClass) return "attrtable";

  switch (entry.geometry_type) {
    case SimpleGeometry::kPoint:
    case FeatureGeometry::kPoint:
      return "points";
    case SimpleGeometry::kLine:
    case FeatureGeometry::kLine:
      return "lines";
    case SimpleGeometry::kRegion:
    case FeatureGeometry::kRegion:
      return "regions";
    default:
      return "layermanage";
  }
}

class EntryItem final : public QTreeWidgetItem {
 public:
  EntryItem(QTreeWidgetItem* parent, DataEntry shown) : QTreeWidgetItem(parent), entry(std::move(shown)) {
    struct Look {
      std::string_view icon;
      std::string_view type;
    };
    // Indexed by the numeric value of Kind, so the order must follow that enumeration. The empty
    // slot is for classes, whose icon and type are worked out from the entry.
    constexpr Look kByKind[] = {{"server", "数据源"},    {"database", "地理数据库"},
                                {"group", "要素数据集"}, {},
                                {"group", "文件夹"},     {"file", "文件"}};
    const Look& look = kByKind[static_cast<int>(entry.kind)];
    const bool is_class = entry.kind == Kind::kClass;

    setIcon(0, IconNamed(is_class ? ClassIconOf(entry) : look.icon));
    setText(0, ToQt(entry.name));
    setText(1, is_class ? ToQt(ClassKindName(entry.class_kind, entry.geometry_type)) : ToQt(look.type));
    setToolTip(0, ToQt(entry.url));
    // The children aren't read yet, so the item has to be told to offer unfolding.
    if (entry.HasChildren()) setChildIndicatorPolicy(ShowIndicator);
  }

  const DataEntry entry;
};

// Holds for items made by AddEntries, but not for the invisible root, which is no EntryItem.
const DataEntry& EntryOf(const QTreeWidgetItem* item) { return static_cast<const EntryItem*>(item)->entry; }

/// The child that is at the URL or above it.
QTreeWidgetItem* ChildTowards(const QTreeWidgetItem& parent, const std::string& url) {
  for (int row = 0; row < parent.childCount(); ++row) {
    // The added slashes make whole steps match: "x/roads" leads to "x/roads" and "x/roads/a", but
    // not to "x/roads2".
    if (StartsWithNoCase(url + "/", EntryOf(parent.child(row)).url + "/")) return parent.child(row);
  }
  return nullptr;
}

}  // namespace

// The first server counts as unfolded from the start, so its branch opens at once. This needs
// ServerEntries() to hold at least one.
CatalogueTree::CatalogueTree(DataFilter filter, bool with_files, QWidget* parent)
    : QTreeWidget(parent), filter_(std::move(filter)), with_files_(with_files), unfolded_{ServerEntries().front().url} {
  setHeaderLabels({tr("名称"), tr("类型")});
  setUniformRowHeights(true);
  setSelectionMode(ExtendedSelection);
  UsePaleSelection(*this);

  auto* const reload = addAction(IconNamed("refresh"), tr("刷新"), kReloadKey, this, &CatalogueTree::Reload);
  reload->setShortcutContext(Qt::WidgetShortcut);
  setContextMenuPolicy(Qt::ActionsContextMenu);

  // Connected before the first Reload, which relies on this signal to load the branches it
  // unfolds.
  connect(this, &QTreeWidget::itemExpanded, this, &CatalogueTree::Load);
  // Only the folded entry is forgotten. Entries below it stay remembered and open again with it.
  connect(this, &QTreeWidget::itemCollapsed, [this](QTreeWidgetItem* item) { unfolded_.erase(EntryOf(item).url); });
  Reload();
}

void CatalogueTree::SetFilter(DataFilter filter) {
  filter_ = std::move(filter);
  Reload();
}

void CatalogueTree::Reload() {
  // Clearing deletes the items but leaves unfolded_ alone, so AddEntries can still consult it.
  clear();
  AddEntries(*invisibleRootItem(), ServerEntries());
  if (with_files_) AddEntries(*invisibleRootItem(), FolderEntries());
}

void CatalogueTree::AddEntries(QTreeWidgetItem& parent, const std::vector<DataEntry>& entries) {
  for (const DataEntry& entry : entries) {
    if (!filter_.Shows(entry)) continue;

    auto* const item = MakeChild<EntryItem>(&parent, entry);
    // Shown but not accepted: such an entry can still lead to others, but can't start a drag.
    if (!filter_.Accepts(entry)) item->setFlags(item->flags() & ~Qt::ItemIsDragEnabled);
    // Runs Load for the item before the loop goes on, so a remembered chain of branches is read
    // down to its end.
    if (unfolded_.contains(entry.url)) item->setExpanded(true);
  }
}

void CatalogueTree::Load(QTreeWidgetItem* item) {
  std::string problem;
  const std::optional<std::vector<DataEntry>> children = ChildrenOf(EntryOf(item), &problem);
  // The old children go even when reading failed, so no outdated entries remain.
  qDeleteAll(item->takeChildren());
  if (!children) {
    // Folded again, so that the next unfolding signals and tries once more.
    item->setExpanded(false);
    if (!problem.empty()) _uiMsgWarning(problem);
    return;
  }

  unfolded_.insert(EntryOf(item).url);
  AddEntries(*item, *children);
}

void CatalogueTree::Reveal(std::string_view url) {
  const std::string target = UrlWithoutLogin(url);
  for (QTreeWidgetItem* item = ChildTowards(*invisibleRootItem(), target); item; item = ChildTowards(*item, target)) {
    setCurrentItem(item);
    // Unfolding loads the children at once, and the loop's next step searches them. It ends at the
    // deepest entry found, which stays current.
    if (EntryOf(item).HasChildren()) item->setExpanded(true);
  }
}

std::vector<std::string> CatalogueTree::ChosenUrls() const {
  std::vector<std::string> urls;
  // The iterator takes only a non-const tree; nothing is changed through it.
  for (QTreeWidgetItemIterator item(const_cast<CatalogueTree*>(this), QTreeWidgetItemIterator::Selected); *item;
       ++item) {
    if (filter_.Accepts(EntryOf(*item))) urls.push_back(EntryOf(*item).url);
  }
  return urls;
}

bool CatalogueTree::event(QEvent* event) {
  // The desktop draws the map anew on the same key. Here it is taken as a key press, or neither would happen.
  if (event->type() == QEvent::ShortcutOverride && IsReloadKey(*event)) {
    event->accept();
    return true;
  }
  return QTreeWidget::event(event);
}

void CatalogueTree::keyPressEvent(QKeyEvent* event) {
  if (IsReloadKey(*event)) return Reload();
  QTreeWidget::keyPressEvent(event);
}

QStringList CatalogueTree::mimeTypes() const { return {"text/plain"}; }

// The items passed in are ignored in favour of ChosenUrls(), which leaves out selected entries
// that the filter doesn't accept.
QMimeData* CatalogueTree::mimeData(const QList<QTreeWidgetItem*>& /*selected*/) const {
  auto* const data = MakeChild<QMimeData>();
  data->setText(ToQt(Join(ChosenUrls(), ";")));
  return data;
}

CatalogueTree* CreateCataloguePane(QWidget* parent) {
  auto* const tree = MakeChild<CatalogueTree>(DataFilter::Parse({}).front(), /*with_files=*/false, parent);
  // Drops the type column that the constructor set up, leaving the names.
  tree->setColumnCount(1);
  tree->setHeaderHidden(true);
  tree->setDragDropMode(QAbstractItemView::DragOnly);
  tree->setDefaultDropAction(Qt::CopyAction);
  return tree;
}

}  // namespace lumbra
