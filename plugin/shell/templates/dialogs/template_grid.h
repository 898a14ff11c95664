#pragma once

#include <QTreeWidget>

namespace lumbra {

class CQelDataTmplItem;

/// The items of a template that are not marked removed. Their names can be edited; empty columns are hidden.
class CQelDataTmplGrid final : public QTreeWidget {
 public:
  explicit CQelDataTmplGrid(CQelDataTmplItem& shown, QWidget* parent = nullptr);

  void Refresh();
  // Both only mark the items; the template's next save removes their classes.
  void RemoveSelected();
  void RemoveAll();

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

 private:
  void AddRows(QTreeWidgetItem* parent_row, const CQelDataTmplItem& parent_item);

  CQelDataTmplItem& shown_;
};

}  // namespace lumbra
