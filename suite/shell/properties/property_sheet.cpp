/*
 * Runs a modal dialog that shows one object's property pages beside a tree of titles. Pages are
 * added before Run, which turns to the first; from then on the tree's current item decides which
 * page shows, and its window is made on the first visit. OK and Apply both go through Apply, which
 * checks typed numbers, applies the visited pages in order and turns to the one that objects.
 */
#include "suite/shell/properties/property_sheet.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "platform/object/text.h"
#include "suite/shell/shell_calls.h"
#include "suite/widgets/dialogs.h"
#include "suite/widgets/qt_types.h"

namespace lumbra {
namespace {

constexpr QSize kFirstSize(780, 580);
constexpr int kTitlesWidth = 150;

// Finds the child of that name or makes one. A new one cannot be selected, as it may be a mere
// heading: the titles "A\B" and "A\C" share one "A", and EntryFor makes just the last level
// selectable.
QTreeWidgetItem* EnsureChild(QTreeWidgetItem& parent, const QString& name) {
  for (int row = 0; row < parent.childCount(); ++row) {
    if (parent.child(row)->text(0) == name) return parent.child(row);
  }

  auto* const child = MakeChild<QTreeWidgetItem>(&parent, QStringList{name});
  child->setFlags(Qt::ItemIsEnabled);
  child->setExpanded(true);
  return child;
}

}  // namespace

PropertySheet::PropertySheet(const QString& title, IUnknown* object)
    : QDialog(DialogParent()),
      object_(object),
      titles_(MakeChild<QTreeWidget>(this)),
      heading_(MakeChild<QLabel>(this)),
      windows_(std::make_unique<QStackedWidget>(this)) {
  setWindowTitle(title);
  resize(kFirstSize);

  titles_->setHeaderHidden(true);
  titles_->setRootIsDecorated(false);
  titles_->setItemsExpandable(false);
  titles_->setFixedWidth(kTitlesWidth);
  titles_->setStyleSheet("QTreeView::item { padding: 4px 0; }");
  heading_->setStyleSheet("font-size: 15px; font-weight: bold;");
  connect(titles_, &QTreeWidget::currentItemChanged, this, &PropertySheet::TurnTo);

  auto* const buttons =
      MakeDialogButtons(*this, QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply);
  connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, &PropertySheet::Apply);

  auto* const layout = MakeChild<QGridLayout>(this);
  layout->setHorizontalSpacing(14);
  layout->addWidget(titles_, 0, 0, 2, 1);
  layout->addWidget(heading_, 0, 1);
  layout->addWidget(windows_.get(), 1, 1);
  layout->addWidget(buttons, 2, 0, 1, 2);
}

void PropertySheet::AddPage(const Ref<IUnknown>& candidate) {
  const auto page = candidate.As<IRLIPropertyPage>();
  std::string title;
  // The test is for S_OK, not for success in general, because a page such as SettingsPage answers
  // S_FALSE when the object is not for it.
  if (!page || page->SetObject(object_.get()) != S_OK || page->get_Title(&title) != S_OK || title.empty()) return;

  pages_.push_back({page, EntryFor(title)});
}

QTreeWidgetItem* PropertySheet::EntryFor(std::string_view title) {
  QTreeWidgetItem* entry = titles_->invisibleRootItem();
  for (const std::string& level : Split(title, '\\')) entry = EnsureChild(*entry, ToQt(level));
  entry->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return entry;
}

bool PropertySheet::Run() {
  if (pages_.empty()) return false;

  // Changing the current item calls TurnTo through the signal, so the first page has its window
  // before the dialog runs.
  titles_->setCurrentItem(pages_.front().entry);
  RunDialog(*this);
  return applied_;
}

void PropertySheet::TurnTo(QTreeWidgetItem* entry) {
  const auto page = std::ranges::find(pages_, entry, &Page::entry);
  // A heading without a page of its own ends here, and the page shown before stays.
  if (page == pages_.end()) return;

  // Later visits reuse the window without a Refresh, which would replace the user's unsaved edits
  // with the object's values.
  if (!page->window) {
    page->object->CreatePage(windows_.get(), &page->window);
    if (!page->window) return;

    windows_->addWidget(page->window);
    page->object->Refresh();
  }
  heading_->setText(entry->text(0));
  windows_->setCurrentWidget(page->window);
}

bool PropertySheet::Apply() {
  titles_->setFocus();  // An editor that is still open hands over its value when it loses the focus.
  if (!NumbersOfPagesAreSound()) return false;

  // The search itself does the applying. It stops at the first page that fails, so the pages
  // before it stay applied and those after it are not tried. S_FALSE neither stops it nor counts
  // as a change.
  const auto refusing = std::ranges::find_if(pages_, [this](const Page& page) {
    if (!page.window) return false;

    const HRESULT applied = page.object->Apply();
    applied_ |= applied == S_OK;
    return Failed(applied);
  });
  // Done after a refusal too, because earlier pages may already have changed the object.
  EHInvalidate();

  if (refusing != pages_.end()) titles_->setCurrentItem(refusing->entry);
  return refusing == pages_.end();
}

bool PropertySheet::NumbersOfPagesAreSound() {
  const auto holding =
      std::ranges::find_if(pages_, [](const Page& page) { return page.window && HoldsRejectedNumber(*page.window); });
  if (holding == pages_.end()) return true;

  // The page is turned to first, so that the box is in view when NumbersAreSound deals with it.
  titles_->setCurrentItem(holding->entry);
  return NumbersAreSound(*holding->window);
}

void PropertySheet::accept() {
  if (Apply()) QDialog::accept();
}

}  // namespace lumbra
