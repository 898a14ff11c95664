#pragma once

#include <QDialog>
#include <QTreeWidget>

#include "plugin/shell/workspace/relocation.h"

namespace lumbra {

/// Lets the user point the current project's layers at other databases.
class CDlgProjectRelocate final : public QDialog {
 public:
  explicit CDlgProjectRelocate(QWidget* parent);

  void accept() override;

 private:
  void FillList();
  void ChooseReplacement(QTreeWidgetItem* row);
  void SaveAs();

  QTreeWidget* list_;
  Relocations relocations_;
};

}  // namespace lumbra
