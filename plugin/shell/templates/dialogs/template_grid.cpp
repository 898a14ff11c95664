/*
 * Shows a template's items as a tree and writes edits back to them. Rows refer to the items
 * directly: a changed name goes straight into its item, and a removal sets its mark. Refresh must
 * therefore run after items have been replaced, because the old rows would refer to items that are
 * gone.
 */
#include "plugin/shell/templates/dialogs/template_grid.h"

#include <QHeaderView>
#include <QPainter>

#include "common/data/naming/data_url.h"
#include "plugin/shell/templates/template_item.h"
#include "suite/widgets/qt_types.h"

namespace lumbra {
namespace {

enum Column { kNameColumn, kPathColumn, kSourceColumn, kColumnCount };

struct ItemRow final : QTreeWidgetItem {
  ItemRow(QTreeWidgetItem* parent, CQelDataTmplItem& shown) : QTreeWidgetItem(parent), item(shown) {
    setFlags(flags() | Qt::ItemIsEditable);
    setText(kNameColumn, ToQt(item.name.value));
    setText(kPathColumn, ToQt(item.display_path));
    if (!item.source_url.empty()) setText(kSourceColumn, ToQt(CSFormatUrlNoLogin(item.source_url)));
  }

  CQelDataTmplItem& item;
};

}  // namespace

CQelDataTmplGrid::CQelDataTmplGrid(CQelDataTmplItem& shown, QWidget* parent) : QTreeWidget(parent), shown_(shown) {
  setHeaderLabels({tr("名称"), tr("路径"), tr("源")});
  header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  setEditTriggers(DoubleClicked | EditKeyPressed);
  connect(this, &QTreeWidget::itemChanged,
          [](QTreeWidgetItem* row) { static_cast<ItemRow*>(row)->item.name.value = FromQt(row->text(kNameColumn)); });
  Refresh();
}

void CQelDataTmplGrid::Refresh() {
  clear();
  for (int column = 0; column < kColumnCount; ++column) hideColumn(column);
  setRootIsDecorated(false);

  // Building a row changes it after it has joined the tree. Without the block, setFlags would
  // report a change while the row's text is still empty, and the handler would overwrite the
  // item's name with nothing.
  const QSignalBlocker filling(this);
  AddRows(invisibleRootItem(), shown_);
  setHeaderHidden(topLevelItemCount() == 0);
  expandAll();
}

void CQelDataTmplGrid::AddRows(QTreeWidgetItem* parent_row, const CQelDataTmplItem& parent_item) {
  for (const auto& item : parent_item.items) {
    // Items below a removed one are left out with it, which is why RemoveAll marks just the top
    // level.
    if (item->removed) continue;

    auto* const row = MakeChild<ItemRow>(parent_row, *item);
    for (int column = 0; column < kColumnCount; ++column) {
      if (!row->text(column).isEmpty()) showColumn(column);
    }
    if (!item->items.empty()) setRootIsDecorated(true);
    AddRows(row, *item);
  }
}

void CQelDataTmplGrid::RemoveSelected() {
  if (selectedItems().empty()) return;

  auto* const row = static_cast<ItemRow*>(selectedItems().front());
  QTreeWidgetItem* const parent = row->parent() ? row->parent() : invisibleRootItem();
  const int position = parent->indexOfChild(row);
  row->item.removed = true;
  // takeChild hands over ownership of the row, which is deleted on return; the item itself stays,
  // marked.
  const std::unique_ptr<QTreeWidgetItem> taken(parent->takeChild(position));

  if (parent->childCount() == 0) return Refresh();
  // Selects the row that moved up, or else the new last one: after taking position 2 of three
  // rows, min(2, 1) selects position 1.
  setCurrentItem(parent->child(std::min(position, parent->childCount() - 1)));
}

void CQelDataTmplGrid::RemoveAll() {
  for (const auto& item : shown_.items) item->removed = true;
  Refresh();
}

void CQelDataTmplGrid::paintEvent(QPaintEvent* event) {
  if (topLevelItemCount() > 0) return QTreeWidget::paintEvent(event);

  QPainter painter(viewport());
  painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
  painter.drawText(viewport()->rect(), Qt::AlignCenter, tr("<可选> 此处将列出所添加的数据..."));
}

// The flag that makes a row editable covers all its columns, so the column of names is singled out
// here.
bool CQelDataTmplGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  return index.column() == kNameColumn && QTreeWidget::edit(index, trigger, event);
}

}  // namespace lumbra
