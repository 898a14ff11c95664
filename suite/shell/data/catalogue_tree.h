#pragma once

#include <QTreeWidget>
#include <set>
#include <string>
#include <vector>

#include "suite/shell/data/data_catalogue.h"

namespace lumbra {

/// Shows the data catalogue, reading each branch when it is unfolded. What the filter accepts can be dragged out, as
/// URLs separated by ";".
class CatalogueTree final : public QTreeWidget {
 public:
  /// `with_files` adds folders to the servers.
  CatalogueTree(DataFilter filter, bool with_files, QWidget* parent);

  void SetFilter(DataFilter filter);
  /// Reads everything anew, and unfolds again what was unfolded.
  void Reload();
  /// Unfolds the way to a URL, as far as it exists, and selects its end.
  void Reveal(std::string_view url);

  /// Of the selected entries that the filter accepts, from top to bottom.
  std::vector<std::string> ChosenUrls() const;

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  QStringList mimeTypes() const override;
  QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;

 private:
  void AddEntries(QTreeWidgetItem& parent, const std::vector<DataEntry>& entries);
  void Load(QTreeWidgetItem* item);

  DataFilter filter_;
  bool with_files_;
  std::set<std::string> unfolded_;  ///< By URL.
};

/// The catalogue of the servers' classes, to be docked beside the project tree.
CatalogueTree* CreateCataloguePane(QWidget* parent);

}  // namespace lumbra
