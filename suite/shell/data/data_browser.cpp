#include "suite/shell/data/data_browser.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>

#include "platform/object/text.h"
#include "suite/shell/data/catalogue_tree.h"
#include "suite/shell/shell_calls.h"
#include "suite/widgets/dialogs.h"
#include "suite/widgets/qt_types.h"

namespace lumbra {
namespace {

constexpr QSize kFirstSize(640, 560);
constexpr int kTypeColumnWidth = 130;

/// The catalogue as a dialog. It can be accepted only while something is chosen.
class CGDBShellDlgEx final : public QDialog {
 public:
  CGDBShellDlgEx(std::vector<DataFilter> filters, bool multiple)
      : QDialog(DialogParent()),
        filters_(std::move(filters)),
        tree_(MakeChild<CatalogueTree>(filters_.front(), /*with_files=*/true, this)),
        chosen_(MakeChild<QLineEdit>(this)),
        buttons_(MakeDialogButtons(*this)) {
    setWindowTitle(tr("选择数据"));
    resize(kFirstSize);
    chosen_->setReadOnly(true);

    if (!multiple) tree_->setSelectionMode(QAbstractItemView::SingleSelection);
    tree_->header()->setStretchLastSection(false);
    tree_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    tree_->header()->resizeSection(1, kTypeColumnWidth);
    connect(tree_, &QTreeWidget::itemSelectionChanged, this, &CGDBShellDlgEx::ShowChoice);
    connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
      if (item->childIndicatorPolicy() != QTreeWidgetItem::ShowIndicator) accept();
    });

    auto* const layout = MakeChild<QVBoxLayout>(this);
    auto* const form = MakeChild<QFormLayout>();
    form->addRow(tr("已选:"), chosen_);
    form->addRow(tr("类型(&T):"), MakeFilterList());
    layout->addWidget(tree_, /*stretch=*/1);
    layout->addLayout(form);
    layout->addWidget(buttons_);
    ShowChoice();
  }

  CatalogueTree& tree() { return *tree_; }

  void accept() override {
    if (!tree_->ChosenUrls().empty()) QDialog::accept();
  }

 private:
  QComboBox* MakeFilterList() {
    auto* const list = MakeChild<QComboBox>(this);
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    for (const DataFilter& filter : filters_) list->addItem(ToQt(filter.label));
    connect(list, &QComboBox::currentIndexChanged, this, [this](int index) {
      tree_->SetFilter(filters_[index]);
      ShowChoice();
    });
    return list;
  }

  void ShowChoice() {
    const std::vector<std::string> urls = tree_->ChosenUrls();
    chosen_->setText(ToQt(Join(urls, "; ")));
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(!urls.empty());
  }

  std::vector<DataFilter> filters_;
  CatalogueTree* tree_;
  QLineEdit* chosen_;
  QDialogButtonBox* buttons_;
};

}  // namespace

std::vector<std::string> BrowseForData(std::string_view filter, bool multiple, std::string_view start_url) {
  CGDBShellDlgEx dialog(DataFilter::Parse(filter), multiple);
  dialog.tree().Reveal(start_url);
  return RunDialog(dialog) == QDialog::Accepted ? dialog.tree().ChosenUrls() : std::vector<std::string>();
}

}  // namespace lumbra
