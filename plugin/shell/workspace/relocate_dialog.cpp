#include "plugin/shell/workspace/relocate_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/data/naming/data_url.h"
#include "common/utility/url_login.h"
#include "platform/geodb/servers/server.h"
#include "platform/os/messages.h"
#include "plugin/shell/workspace/project_files.h"
#include "suite/shell/data/data_browser.h"
#include "suite/shell/shell_calls.h"
#include "suite/widgets/qt_types.h"

namespace lumbra {
namespace {

enum Column { kDatabaseColumn, kReplacementColumn };
constexpr int kColumnWidth = 215;

}  // namespace

CDlgProjectRelocate::CDlgProjectRelocate(QWidget* parent) : QDialog(parent), list_(MakeChild<QTreeWidget>(this)) {
  setWindowTitle(tr("重新定位数据库"));
  resize(520, 300);
  list_->setHeaderLabels({tr("数据源名称"), tr("重定向为")});
  list_->setRootIsDecorated(false);
  list_->header()->setStretchLastSection(false);
  for (const Column column : {kDatabaseColumn, kReplacementColumn}) list_->setColumnWidth(column, kColumnWidth);

  auto* const buttons = MakeChild<QDialogButtonBox>(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* const layout = MakeChild<QVBoxLayout>(this);
  layout->addWidget(list_);
  layout->addWidget(MakeChild<QLabel>(tr("*双击列表项选择新的数据库")));
  layout->addWidget(buttons);

  connect(list_, &QTreeWidget::itemDoubleClicked, this, &CDlgProjectRelocate::ChooseReplacement);
  connect(buttons->addButton(tr("另存为..."), QDialogButtonBox::ActionRole), &QPushButton::clicked, this,
          &CDlgProjectRelocate::SaveAs);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  FillList();
}

void CDlgProjectRelocate::FillList() {
  list_->clear();
  relocations_.clear();
  for (const std::string& database : DatabasesUsedBy(CLGetGlobalQelData())) {
    const std::string server = CQelDataUrl(database).server;
    const bool known = EqualsNoCase(server, kLocalServerName) || FindServer(server);
    auto* const row = MakeChild<QTreeWidgetItem>(
        list_, QStringList{known ? ToQt(database) : tr("%1 (无效)").arg(ToQt(database)), tr("(保持不变)")});
    row->setData(kDatabaseColumn, Qt::UserRole, ToQt(database));
  }
}

void CDlgProjectRelocate::ChooseReplacement(QTreeWidgetItem* row) {
  const std::vector<std::string> chosen = BrowseForData("地理数据库(*.gdb)|gdb||", /*multiple=*/false);
  if (chosen.empty()) return;

  const std::string replacement = UrlWithoutLogin(chosen.front());
  row->setText(kReplacementColumn, ToQt(replacement));
  relocations_[FromQt(row->data(kDatabaseColumn, Qt::UserRole).toString())] = replacement;
}

void CDlgProjectRelocate::accept() {
  Relocate(CLGetGlobalQelData(), relocations_);
  QDialog::accept();
}

void CDlgProjectRelocate::SaveAs() {
  CQelProject* const project = CLGetGlobalQelData();
  if (!project) return;

  Relocate(project, relocations_);
  if (const auto file = AskWhereToSave(project); file && SaveOrExport(project, *file)) RevealFile(*file);
  FillList();
}

}  // namespace lumbra
