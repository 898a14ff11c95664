#include "plugin/shell/workspace/project_panel.h"

#include <gmock/gmock.h>

#include <QDialog>
#include <QTimer>
#include <QTreeWidget>
#include <fstream>

#include "platform/geodb/classes/stored_class.h"
#include "platform/os/files.h"
#include "platform/os/site.h"
#include "plugin/shell/workspace/project_files.h"
#include "suite/project/layers/map_set_layer.h"
#include "suite/project/project_library.h"
#include "suite/shell/shell_calls.h"
#include "tests/support/desktop.h"
#include "tests/support/sample_database.h"
#include "tests/support/scripted_user.h"

namespace lumbra {
namespace {

namespace fs = std::filesystem;
using namespace testing;

/// The desktop's panel, with the blocks and the pipes of the sample database.
class ProjectPanelTest : public Test {
 protected:
  ProjectPanelTest() { desktop.Command("AppendItem", "", data.Url(data.blocks) + ";" + data.Url(data.pipes)); }

  CDlgQelProject& panel() {
    const auto widgets = desktop.window().findChildren<QWidget*>();
    return dynamic_cast<CDlgQelProject&>(
        **std::ranges::find_if(widgets, [](QWidget* widget) { return dynamic_cast<CDlgQelProject*>(widget); }));
  }

  /// The title of the dialog that the action opens, which is then cancelled.
  template <class Action>
  static std::string DialogOf(Action action) {
    std::string title;
    QTimer hand;
    hand.callOnTimeout([&] {
      if (auto* const dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        title = dialog->windowTitle().toStdString();
        dialog->reject();
      }
    });
    hand.start(10);
    action();
    return title;
  }

  SampleDatabase data;
  Desktop desktop;
  ScriptedUser user;
  std::string file = ProjectFolder() / "panel.qelproj";
};

TEST_F(ProjectPanelTest, OnlyNewSaveAndSaveAsOfItsOwnCommandsDoAnything) {
  user.files = {file, ProjectFolder() / "copy.qelproj"};
  EXPECT_TRUE(panel().OnCommand(CDlgQelProject::kSaveProjectCommand));
  EXPECT_TRUE(IsFile(file));
  EXPECT_TRUE(panel().OnCommand(CDlgQelProject::kSaveProjectAsCommand));
  EXPECT_TRUE(IsFile(ProjectFolder() / "copy.qelproj"));

  for (int32_t command = CDlgQelProject::kOpenProjectCommand; command <= CDlgQelProject::kCloseProjectCommand;
       ++command)
    EXPECT_FALSE(panel().OnCommand(command)) << command;
  EXPECT_THAT(desktop.Outline(), StartsWith("Blocks, Pipes"));
  EXPECT_THAT(user.messages, IsEmpty());

  EXPECT_EQ(DialogOf([&] { panel().OnCommand(CDlgQelProject::kNewProjectCommand); }), "新建");
}

TEST_F(ProjectPanelTest, AHeldProjectThatIsNotOpenedStillTriesToTakeData) {
  // A creation that the user cancels leaves the new object held and published, but not opened.
  CXSetDirty(CLGetGlobalQelData(), false);
  EXPECT_EQ(DialogOf([&] { desktop.Command("CreateProject"); }), "新建");
  ASSERT_TRUE(panel().GetProject() && !panel().IsProjectOpened());

  desktop.Command("AppendItem", "", data.Url(data.blocks));
  EXPECT_THAT(user.messages, ElementsAre(HasSubstr("在添加以下数据时发生错误")));
  EXPECT_EQ(DialogOf([&] { desktop.Command("CreateItem"); }), "新建");
}

TEST_F(ProjectPanelTest, CreateProjectTakesARelativeNameIntoTheCatalogueAndAsksForBlanks) {
  CXSetDirty(CLGetGlobalQelData(), false);
  EXPECT_EQ(DialogOf([&] { desktop.Command("CreateProject", "   "); }), "新建");
  EXPECT_FALSE(fs::exists(fs::current_path() / "   "));

  desktop.Command("CreateProject", " 乙.txt ");
  EXPECT_TRUE(IsFile(CatalogueFolder() / "乙.qelproj"));
  EXPECT_TRUE(panel().IsProjectOpened());
}

TEST_F(ProjectPanelTest, ANewProjectThatCouldNotBeSavedIsStillShown) {
  CXSetDirty(CLGetGlobalQelData(), false);
  EXPECT_FALSE(panel().CreateProject(ProjectFolder().string(), "EMPTY", true));
  EXPECT_TRUE(panel().IsProjectOpened() && CXIsDirty(panel().GetProject()));
  EXPECT_EQ(desktop.tree().GetDataCenter(), panel().GetDataCenter());
  EXPECT_NE(desktop.Outline(), "(no project)");
}

TEST_F(ProjectPanelTest, APathThatCannotBeMadeAbsoluteOpensNothingAndSaysNothing) {
  const CQelProject* const held = panel().GetProject();
  user.files = {std::filesystem::path()};
  EXPECT_FALSE(panel().OpenProject(""));
  EXPECT_EQ(panel().GetProject(), held);
  EXPECT_THAT(user.messages, IsEmpty());
}

TEST_F(ProjectPanelTest, AnUpgradedFileIsToldOfBeforeTheTreeShowsIt) {
  const std::string catalogue = SiteFolder() / "panel.xml";
  ASSERT_TRUE(CXExportXml(panel().GetProject(), catalogue));
  CXSetDirty(panel().GetProject(), false);

  std::vector<const CDataCenter*> shown_while_told;
  const auto telling = _uiMessageBox.Replace([&](const Message&) {
    shown_while_told.push_back(desktop.tree().GetDataCenter());
    return Answer::kOk;
  });
  ASSERT_TRUE(panel().OpenProject(catalogue));
  EXPECT_THAT(shown_while_told, ElementsAre(nullptr));
  EXPECT_EQ(desktop.tree().GetDataCenter(), panel().GetDataCenter());
}

TEST_F(ProjectPanelTest, SaveAsSuggestsTheProjectsPathAndNoNameBeforeItHasOne) {
  std::vector<std::filesystem::path> suggested;
  const auto asking = AskForFile.Replace([&](const FileQuestion& question) {
    suggested.push_back(question.suggestion);
    return std::optional<std::filesystem::path>(file);
  });
  ASSERT_TRUE(panel().SaveProjectAs(""));
  ASSERT_TRUE(panel().SaveProjectAs(""));
  EXPECT_THAT(suggested, ElementsAre(std::filesystem::path(), std::filesystem::path(file)));
}

TEST_F(ProjectPanelTest, TheMenuOfOneItemIsAboutTheItemUnderTheCaret) {
  QTreeWidget& tree = desktop.tree();
  tree.setCurrentItem(desktop.tree().ItemAt(desktop.PathOf("Blocks")));
  tree.setCurrentItem(desktop.tree().ItemAt(desktop.PathOf("Pipes")), 0, QItemSelectionModel::NoUpdate);
  ASSERT_EQ(tree.selectedItems().size(), 1);

  ASSERT_TRUE(desktop.Choose("移除"));
  EXPECT_EQ(desktop.Outline(), "Blocks");
}

TEST_F(ProjectPanelTest, ALockedNodeKeepsTheTreeAsItWasUntilItIsUnlocked) {
  EXPECT_FALSE(panel().LockItemNode("/nowhere", true));

  // The rows as they are shown, without asking the tree to catch up.
  const auto rows = [&] {
    Desktop::Settle();
    return desktop.tree().topLevelItem(0)->childCount();
  };
  ASSERT_TRUE(panel().LockItemNode("/", true));
  CXAppendItem(CLGetGlobalQelData(), "/", data.Url(data.valves));
  EXPECT_EQ(rows(), 2);
  ASSERT_TRUE(panel().LockItemNode("/", false));
  EXPECT_EQ(rows(), 3);
}

TEST_F(ProjectPanelTest, AMapSetsNewDisplayModeIsAChangeOfTheProject) {
  CMapSet atlas;
  ASSERT_GT(atlas.Create(&data.database, {.name = "Atlas", .dataset_id = data.dataset_id}), 0);
  desktop.Command("AppendItem", "", data.Url(atlas));
  const std::string path = desktop.PathOf("Atlas");
  CXSetDirty(CLGetGlobalQelData(), false);

  EXPECT_TRUE(panel().SetMapsetMode(path, MapSetMode::kGraph));  // Already so.
  EXPECT_FALSE(CXIsDirty(CLGetGlobalQelData()));
  EXPECT_TRUE(panel().SetMapsetMode(path, MapSetMode::kFrame));
  EXPECT_TRUE(CXIsDirty(CLGetGlobalQelData()));  // Else closing would drop it without asking.
  EXPECT_FALSE(panel().SetMapsetMode(path, MapSetMode{2}));
}

TEST_F(ProjectPanelTest, ASortIsToldToTheTreeOnlyWhenItWorkedAndAStructureEditIsLoggedByTheLayersName) {
  std::vector<std::string> heard;
  const auto observing = panel().GetDataCenter()->Observe([&](const DcEvent& event) {
    if (event.key.starts_with("_")) heard.push_back(event.path + " " + event.key);
  });
  EXPECT_FALSE(panel().SortByType(desktop.PathOf("Pipes")));
  EXPECT_THAT(heard, IsEmpty());
  EXPECT_TRUE(panel().SortByType("/"));
  EXPECT_THAT(heard, ElementsAre("/ _LOCK", "/ _SORTED", "/ _UNLOCK"));

  const std::string pipes = desktop.PathOf("Pipes");
  desktop.Layer("Pipes")->put_LayerName("干管");
  DialogOf([&] { EXPECT_TRUE(panel().EditAttStruct(pipes)); });
  std::ifstream log(SiteFolder() / "user.log");
  const std::string logged(std::istreambuf_iterator<char>(log), {});
  EXPECT_THAT(logged, HasSubstr("对管网中干管图层数据的属性结构进行了编辑"));
}

TEST_F(ProjectPanelTest, ALocalNetworkThatFindsNoGroupToHoldItIsReportedAsNotAdded) {
  EXPECT_FALSE(panel().AppendDataUrl("/nowhere", data.Url(data.network)));
  desktop.Command("AppendItem", "/nowhere", data.Url(data.network));
  EXPECT_THAT(user.messages, ElementsAre(EndsWith(data.Url(data.network))));
  EXPECT_THAT(desktop.Outline(), StartsWith("Blocks, Pipes"));
}

}  // namespace
}  // namespace lumbra
