#include "suite/shell/data/data_browser.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>

#include "platform/geodb/servers/file_url.h"
#include "platform/object/text.h"
#include "suite/shell/data/catalogue_tree.h"
#include "suite/shell/shell_calls.h"
#include "suite/widgets/dialogs.h"
#include "suite/widgets/qt_types.h"

namespace lumbra {
namespace {

constexpr QSize kFirstSize(640, 560);
constexpr int kTypeColumnWidth = 130;

/// Where the last choice was, to start from there the next time.
std::string& LastChosenUrl() {
  static std::string url;
  return url;
}

/// A typed or pasted path of a file stands for its URL; any other text is taken as URLs separated by ";".
std::vector<std::string> UrlsTyped(const QString& text) {
  std::vector<std::string> urls;
  for (const std::string& piece : Split(FromQt(text.trimmed()), ';')) {
    const std::string url(Trim(piece, " "));
    if (url.empty()) continue;
    const std::filesystem::path file(url);
    urls.push_back(file.is_absolute() && std::filesystem::exists(file) ? UrlOfFile(file) : url);
  }
  return urls;
}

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
    chosen_->setPlaceholderText(tr("在上面选择, 或粘贴数据的地址或文件路径"));
    connect(chosen_, &QLineEdit::textEdited, this,
            [this] { buttons_->button(QDialogButtonBox::Ok)->setEnabled(!Chosen().empty()); });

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

  /// What is chosen in the tree, unless the user typed or pasted something else.
  std::vector<std::string> Chosen() const { return ChoseInTree() ? tree_->ChosenUrls() : UrlsTyped(chosen_->text()); }
  bool ChoseInTree() const { return chosen_->text() == ToQt(Join(tree_->ChosenUrls(), "; ")); }

  void accept() override {
    if (!Chosen().empty()) QDialog::accept();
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
  dialog.tree().Reveal(start_url.empty() ? LastChosenUrl() : start_url);
  if (RunDialog(dialog) != QDialog::Accepted) return {};

  std::vector<std::string> chosen = dialog.Chosen();
  if (!multiple && chosen.size() > 1) chosen.resize(1);
  // A typed or pasted text may name nothing that the tree shows, and would leave the next one at its top.
  if (dialog.ChoseInTree()) LastChosenUrl() = chosen.front();
  return chosen;
}

}  // namespace lumbra
