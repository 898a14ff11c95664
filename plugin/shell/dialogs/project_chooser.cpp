#include "plugin/shell/dialogs/project_chooser.h"

#include <QTreeWidget>

#include "platform/os/files.h"
#include "platform/os/messages.h"
#include "plugin/shell/dialogs/project_pool.h"
#include "plugin/shell/workspace/project_files.h"
#include "suite/shell/shell_calls.h"
#include "suite/widgets/form_parts.h"
#include "suite/widgets/icons.h"

namespace lumbra {
namespace {

namespace fs = std::filesystem;

/// A list of project files with a column of buttons. Enter does nothing in it.
class ProjectListDialog : public QDialog {
 public:
  /// Empty when the user cancels.
  std::string Choose() { return exec() == Accepted ? SelectedFiles().front().string() : ""; }

 protected:
  ProjectListDialog(const QString& title, const fs::path& folder)
      : QDialog(DialogParent()), list_(MakeChild<QTreeWidget>(this)), buttons_(MakeChild<QVBoxLayout>()) {
    setWindowTitle(title);
    setMinimumSize(480, 340);
    list_->setHeaderLabel(tr("文件名"));
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(list_, &QTreeWidget::itemDoubleClicked, this, &ProjectListDialog::Open);

    auto* const column = MakeChild<QVBoxLayout>();
    auto* const layout = MakeChild<QHBoxLayout>(this);
    layout->addWidget(list_);
    layout->addLayout(column);
    column->addLayout(buttons_);
    column->addWidget(MakeButton(tr("管理目录(&D)..."), [folder] {
      if (IsFolder(folder)) RevealFile(folder);
    }));
    column->addStretch();
    column->addWidget(MakeButton(tr("取消(&C)"), [this] { reject(); }));
    AddSelectionButton(tr("打开(&O)"), [this] { Open(); });
  }

  QPushButton* AddButton(const QString& text, std::function<void()> action) {
    QPushButton* const button = MakeButton(text, std::move(action));
    buttons_->addWidget(button);
    return button;
  }

  /// One that is enabled only while a file is selected.
  void AddSelectionButton(const QString& text, std::function<void()> action) {
    QPushButton* const button = AddButton(text, std::move(action));
    button->setEnabled(false);
    connect(list_, &QTreeWidget::itemSelectionChanged, button,
            [button, list = list_] { button->setEnabled(!list->selectedItems().empty()); });
  }

  /// The last file comes first.
  void Fill(const std::vector<fs::path>& files, const fs::path& to_select = {}) {
    list_->clear();
    const QIcon icon = IconNamed("project");
    for (const fs::path& file : files) {
      auto* const row = MakeChild<QTreeWidgetItem>(QStringList{ToQt(file.filename().native())});
      row->setIcon(0, icon);
      row->setData(0, Qt::UserRole, QByteArray::fromStdString(file.native()));
      list_->insertTopLevelItem(0, row);
      if (file == to_select) list_->setCurrentItem(row);
    }
    list_->setFocus();
  }

  std::vector<fs::path> SelectedFiles() const {
    std::vector<fs::path> files;
    for (const QTreeWidgetItem* row : list_->selectedItems()) {
      files.emplace_back(row->data(0, Qt::UserRole).toByteArray().toStdString());
    }
    return files;
  }

 private:
  void Open() {
    if (SelectedFiles().size() == 1) accept();
  }

  QTreeWidget* list_;
  QVBoxLayout* buttons_;
};

class CDlgProjectMng final : public ProjectListDialog {
 public:
  CDlgProjectMng() : ProjectListDialog(tr("工程列表"), CatalogueFolder()) {
    AddSelectionButton(tr("删除(&R)..."), [this] { ActOnSelection(DeleteFromPool); });
    AddButton(tr("导入(&I)..."), [this] {
      const fs::path imported = ImportIntoPool();
      Fill(PoolFiles(), imported);
    });
    AddSelectionButton(tr("导出(&E)..."), [this] { ActOnSelection(ExportFromPool); });
    Fill(PoolFiles());
  }

 private:
  void ActOnSelection(void (*action)(std::span<const fs::path>)) {
    action(SelectedFiles());
    Fill(PoolFiles());
  }
};

class CDlgTaskProjectMng final : public ProjectListDialog {
 public:
  CDlgTaskProjectMng() : ProjectListDialog(tr("离线任务列表"), OTGetLocalPath()) { Fill(OfflineTaskFiles()); }
};

}  // namespace

std::string ChooseProject(ProjectSource source) {
  if (source == ProjectSource::kPool) return CDlgProjectMng().Choose();
  return source == ProjectSource::kOfflineTasks ? CDlgTaskProjectMng().Choose() : "";
}

}  // namespace lumbra
