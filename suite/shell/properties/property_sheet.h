#pragma once

#include <QDialog>
#include <QStackedWidget>
#include <memory>
#include <vector>

#include "suite/widgets/property_page.h"

class QLabel;

class QTreeWidget;
class QTreeWidgetItem;

namespace lumbra {

/// The pages of one object, beside a tree of their titles. A page gets its window when the user first turns to it, and
/// only such pages are applied.
class PropertySheet final : public QDialog {
 public:
  PropertySheet(const QString& title, IUnknown* object);

  /// Leaves out what is null, is no `IRLIPropertyPage`, or is not for the object.
  void AddPage(const Ref<IUnknown>& page);

  /// Modal. Answers whether any page was applied, even if the user cancelled afterwards.
  bool Run();

  void accept() override;

 private:
  struct Page {
    Ref<IRLIPropertyPage> object;
    QTreeWidgetItem* entry = nullptr;
    QWidget* window = nullptr;
  };

  QTreeWidgetItem* EntryFor(std::string_view title);
  void TurnTo(QTreeWidgetItem* entry);
  bool Apply();
  /// Shows the first page with a number box whose typed text gave way, and gives that text back for correcting.
  bool NumbersOfPagesAreSound();

  Ref<IUnknown> object_;
  std::vector<Page> pages_;
  QTreeWidget* titles_;
  QLabel* heading_;
  std::unique_ptr<QStackedWidget> windows_;  ///< Goes before the pages, into which the windows point.
  bool applied_ = false;
};

}  // namespace lumbra
