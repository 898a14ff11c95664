#include "plugin/shell/dialogs/project_chooser.h"

#include <gmock/gmock.h>

#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/os/files.h"
#include "platform/os/site.h"
#include "plugin/shell/dialogs/project_pool.h"
#include "plugin/shell/workspace/project_files.h"
#include "tests/support/desktop.h"
#include "tests/support/scripted_user.h"

namespace lumbra {
namespace {

namespace fs = std::filesystem;
using namespace testing;

TEST(ProjectPoolTest, ImportsExportsAndDeletes) {
  ScriptedUser user;
  const fs::path a = CatalogueFolder() / "a.xml", b = CatalogueFolder() / "b.XML", outside = SiteFolder() / "outside";
  EnsureFolder(CatalogueFolder());
  EnsureFolder(outside);
  for (const fs::path& file : {a, b, CatalogueFolder() / "TEMPLATE.XML"}) ReplaceFile(file, "old");
  EnsureFolder(CatalogueFolder() / "folder.xml");
  EXPECT_THAT(PoolFiles(), ElementsAre(a, b));

  ReplaceFile(outside / "a.xml", "new");
  const auto picking = AskForFiles.Replace([&](const FileQuestion&) { return std::vector{outside / "a.xml", b}; });
  EXPECT_EQ(ImportIntoPool(), b);
  EXPECT_TRUE(ReadFile(a) == "new" && ReadFile(b) == "old");

  user.files = {outside / "one.xml", outside, a};
  ExportFromPool(std::vector{a});
  ExportFromPool(std::vector{a, b});
  ExportFromPool(std::vector{a, b});
  EXPECT_TRUE(IsFile(outside / "one.xml.xml") && IsFile(outside / "b.XML"));
  EXPECT_THAT(user.messages, ElementsAre("导出成功.", "导出成功.", StartsWith("导出失败")));

  user.answers = {Answer::kCancel, Answer::kOk};
  DeleteFromPool(std::vector{a});
  DeleteFromPool(std::vector{b});
  EXPECT_THAT(PoolFiles(), ElementsAre(a));
}

TEST(ProjectPoolTest, AMissingCatalogueFolderListsNothingAndStaysMissing) {
  EXPECT_THAT(PoolFiles(), IsEmpty());
  EXPECT_FALSE(fs::exists(CatalogueFolder()));

  // Opening starts there all the same, where the catalogue files are.
  fs::path start;
  const auto asking = AskForFile.Replace([&](const FileQuestion& question) {
    start = question.suggestion;
    return std::nullopt;
  });
  EXPECT_EQ(AskForProjectToOpen(), std::nullopt);
  EXPECT_EQ(start, CatalogueFolder());
  EXPECT_EQ(CatalogueFolder().filename(), "目录系统");
}

TEST(ProjectPoolTest, TheSitesProjectsLieWhereOpeningAndCreatingStart) {
  EXPECT_EQ(ProjectFolder(), CatalogueFolder());
}

TEST(ProjectChooserTest, OpensOneTaskAndNeverOnEnter) {
  EnsureApplication();
  const fs::path nested = OTGetLocalPath() / "north/b.QELPROJ";
  EnsureFolder(nested.parent_path());
  ASSERT_TRUE(ReplaceFile(nested, "") && ReplaceFile(OTGetLocalPath() / "a.qelproj", ""));

  QTimer::singleShot(0, [] {
    QWidget& dialog = *QApplication::activeModalWidget();
    QTreeWidget& list = *dialog.findChild<QTreeWidget*>();
    const auto buttons = dialog.findChildren<QPushButton*>();
    QPushButton& open = **std::ranges::find(buttons, "打开(&O)", &QPushButton::text);

    list.selectAll();
    open.click();
    list.setCurrentItem(list.topLevelItem(0));
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(list.currentItem()->text(0).toStdString(), "b.QELPROJ");
    open.click();
  });
  EXPECT_EQ(ChooseProject(ProjectSource::kOfflineTasks), nested);
}

}  // namespace
}  // namespace lumbra
