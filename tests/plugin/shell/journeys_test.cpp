#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>

#include "lumbra/document/edit_layers.h"
#include "lumbra/document/interfaces/data_layer.h"
#include "lumbra/document/interfaces/layer_roles.h"
#include "platform/os/files.h"
#include "plugin/netlayer/layering_options.h"
#include "plugin/netlayer/net_layer_interfaces.h"
#include "plugin/shell/workspace/relocate_dialog.h"
#include "plugin/shell/workspace/relocation.h"
#include "suite/project/project_library.h"
#include "tests/plugin/shell/journey_fixture.h"

namespace lumbra {
namespace {

using namespace testing;

TEST_F(JourneyTest, WhatTheUserArrangedIsThereAfterARestart) {
  Desktop& desktop = *desktop_;
  EXPECT_EQ(desktop.ColorAt(kInBlock), kBlock);
  desktop.Click("Blocks");
  ASSERT_TRUE(desktop.Choose("关闭图层"));
  EXPECT_EQ(desktop.ColorAt(kInBlock), Qt::white);

  desktop.Click("");
  ASSERT_TRUE(desktop.Choose("添加组"));
  TypeName("供水");
  DropUrls(data_.Url(data_.network), "供水", 0);
  DropUrls(data_.Url(data_.names) + ";" + data_.Url(data_.owners), "Blocks", 1);
  EXPECT_THAT(desktop.Outline(), MatchesRegex("Blocks, Names.*, Owners, Pipes.*, 供水 \\(Net \\(Pipes.*, Valves.*"));

  QMimeData dragged;
  dragged.setData("application/x-lumbra-items", QByteArray::fromStdString(desktop.PathOf("Owners")));
  desktop.Drop(dragged, "Blocks", -1);
  desktop.Click("Names");
  desktop.Click("Pipes", Qt::ControlModifier);
  ASSERT_TRUE(desktop.Choose("移除选定的图层"));
  EXPECT_THAT(desktop.Outline(), StartsWith("Owners, Blocks, 供水 (Net (Pipes"));

  CLGoToRect({20, 20, 60, 60});
  desktop.Click("Valves");
  ASSERT_TRUE(desktop.Choose("设为最大显示比率"));
  const std::string outline = desktop.Outline();
  const double scale = desktop.view().parameters().scale_x;

  user_->answers = {Answer::kYes};
  user_->files = {file_};
  ASSERT_TRUE(desktop.window().close());

  Restart();
  desktop_->Command("OpenLastProject");
  double max_scale = 0;
  EXPECT_EQ(desktop_->Outline(), outline);
  EXPECT_EQ(LayerStateOf(*desktop_->Layer("Blocks")), kLayerInvisible);
  desktop_->Layer("Valves")->get_MaxScale(&max_scale);
  EXPECT_NEAR(max_scale, scale, 1e-3);
  EXPECT_NEAR(desktop_->view().parameters().scale_x, scale, 1e-6);
  EXPECT_FALSE(desktop_->window().isWindowModified());
}

TEST_F(JourneyTest, RefusalsAndBadInputLoseNothing) {
  const std::string outline = desktop_->Outline();
  user_->answers = {Answer::kCancel};
  EXPECT_FALSE(desktop_->window().close());

  user_->messages.clear();
  desktop_->Command("OpenProject", file_);
  desktop_->Command("AppendItem", "@/", "GDBP://anna:s3cret@Plant/Water/sfcls/Lost");
  desktop_->Command("AppendItem", "@/absent", data_.Url(data_.network));
  EXPECT_THAT(user_->messages,
              ElementsAre(file_ + "文件不存在.", "在添加以下数据时发生错误:\nGDBP://Plant/Water/sfcls/Lost",
                          HasSubstr("ncls/Net")));
  EXPECT_EQ(desktop_->Outline(), outline);

  desktop_->Command("AppendGroup");
  TypeName("空");
  const D_RECT view = desktop_->view().Extent();
  desktop_->Command("SetDisplayRange", "@" + desktop_->PathOf("空"));
  EXPECT_EQ(desktop_->view().Extent(), view);

  ReplaceFile(file_, "damaged");
  user_->answers = {Answer::kNo};
  desktop_->Command("OpenProject", file_);
  EXPECT_THAT(user_->messages.back(), HasSubstr(file_));
  EXPECT_EQ(ReadFile(file_), "damaged");
  for (const char* command : {"SaveProject", "AppendGroup", "RemoveItem", "SetItemVisible", "BrowseAttTable"})
    desktop_->Command(command);
  EXPECT_EQ(desktop_->Outline(), "(no project)");
  // The window says that the earlier project is gone with the file that did not open.
  EXPECT_THAT(FromQt(desktop_->window().windowTitle()), HasSubstr("没有打开的工程"));
  EXPECT_THAT(FromQt(desktop_->window().statusBar()->currentMessage()), HasSubstr("没有打开的工程"));
}

TEST_F(JourneyTest, TheStatusBarSaysThatNoProjectIsOpenOnlyWhileNoneIs) {
  const auto says_none = [&] {
    return FromQt(desktop_->window().statusBar()->currentMessage()).find("没有打开的工程") != std::string::npos;
  };
  EXPECT_FALSE(says_none());
  desktop_->Command("SaveProjectAs", file_);
  desktop_->Command("CloseProject");
  EXPECT_TRUE(says_none());

  desktop_->Command("OpenProject", file_);
  EXPECT_FALSE(says_none());
  desktop_->Command("CloseProject");
  desktop_->Command("CreateProject", "newtown");
  EXPECT_FALSE(says_none());
}

TEST_F(JourneyTest, ALocalNetworkBecomesAGroupAndStatesReachItsLayers) {
  desktop_->Command("AppendItem", "", data_.Url(data_.network));
  EXPECT_FALSE(desktop_->Layer("Net").As<IDataItem>());

  // The map's root group is hidden with its layers, and opened again with them.
  desktop_->Click("");
  ASSERT_TRUE(desktop_->Choose("关闭所有子图层"));
  EXPECT_EQ(LayerStateOf(*desktop_->Layer("Valves")), kLayerInvisible);
  desktop_->tree().ItemAt(desktop_->PathOf("Blocks"))->setCheckState(0, Qt::Checked);
  EXPECT_EQ(desktop_->ColorAt(kInBlock), Qt::white);
  ASSERT_TRUE(desktop_->Choose("打开所有子图层"));
  EXPECT_EQ(desktop_->ColorAt(kInBlock), kBlock);

  desktop_->Command("SetItemActive", "@" + desktop_->PathOf("Pipes"));
  EXPECT_EQ(LayerStateOf(*desktop_->Layer("Pipes")), kLayerActive);
  Ref<IUnknown> edited;
  EXPECT_TRUE(getAVEditLayer(kActiveList, kEditLines, &edited) &&
              IsSameObject(edited.get(), desktop_->Layer("Pipes").get()));
}

TEST_F(JourneyTest, CommandsForOtherKindsOfItemAreGreyed) {
  const auto enabled = [&](const QString& menu_title) {
    const QList<QMenu*> menus = desktop_->window().menuBar()->findChildren<QMenu*>();
    QMenu* const menu = *std::ranges::find(menus, menu_title, &QMenu::title);
    emit menu->aboutToShow();
    return std::ranges::count_if(menu->actions(), &QAction::isEnabled);
  };

  desktop_->Click("Pipes");
  EXPECT_EQ(enabled("子类型管理"), 0);
  EXPECT_EQ(enabled("地图集管理"), 0);
  EXPECT_EQ(enabled("服务图层管理"), 0);
  EXPECT_GT(enabled("图层管理"), 0);

  desktop_->tree().setCurrentItem(desktop_->tree().ItemAt(desktop_->PathOf("Pipes") + "/s2"));
  EXPECT_EQ(enabled("子类型管理"), 2);
}

TEST_F(JourneyTest, TheMenuBarAddsBesideTheChosenLayerAndRemovesAllThatIsSelected) {
  Desktop& desktop = *desktop_;
  desktop.Command("AppendGroup", "@/");
  TypeName("供水");
  desktop.Command("AppendItem", "@" + desktop.PathOf("供水"), data_.Url(data_.names));

  desktop.Click("Names");
  ASSERT_TRUE(desktop.ChooseFromMenuBar("追加组图层"));
  TypeName("阀门");
  EXPECT_THAT(desktop.Outline(), MatchesRegex("Blocks, Pipes.*, 供水 \\(Names.*, 阀门\\)"));

  desktop.Click("Blocks");
  desktop.Click("Names", Qt::ControlModifier);
  ASSERT_TRUE(desktop.ChooseFromMenuBar("删除图层"));
  EXPECT_THAT(desktop.Outline(), MatchesRegex("Pipes.*, 供水 \\(阀门\\)"));
}

TEST_F(JourneyTest, ANetworkDraggedFromTheCatalogueArrivesWithoutGradedDisplay) {
  DropUrls(data_.Url(data_.network), "Pipes", 1);
  const auto network = desktop_->Layer("Net").As<IQelNetLayer>();
  ASSERT_TRUE(network);
  Ref<IQelNetLayeringOptions> options;
  int32_t enabled = -1;
  ASSERT_EQ(network->get_LayeringOptions(&options), S_OK);
  options->get_Enable(&enabled);
  EXPECT_EQ(enabled, 0);
}

TEST_F(JourneyTest, SubTypeRowsShowTheSwitchThatTheirCommandsTurn) {
  const std::string path = desktop_->PathOf("Pipes") + "/s2";
  const auto row_checked = [&] {
    Desktop::Settle();
    return desktop_->tree().ItemAt(path)->checkState(0) == Qt::Checked;
  };
  const auto layer_on = [&] {
    int32_t on = -1;
    desktop_->Layer("Pipes").As<IDataLayer>()->GetLayerOnOff(2, &on);
    return on != 0;
  };
  EXPECT_TRUE(row_checked());

  desktop_->Command("SetSubItemUnvisible", "@" + path);
  EXPECT_FALSE(row_checked());
  EXPECT_FALSE(layer_on());

  EXPECT_TRUE(CXIsDirty(CLGetGlobalQelData()));

  // A state toggled in the tree reaches the layer at the row's path, and a sub-type has none.
  desktop_->tree().ItemAt(path)->setCheckState(0, Qt::Checked);
  EXPECT_FALSE(layer_on());
  desktop_->Command("SetSubItemVisible", "@" + path);
  EXPECT_TRUE(row_checked());
  EXPECT_TRUE(layer_on());
}

TEST_F(JourneyTest, RelocationMovesEveryLayerAndKeepsItsSettings) {
  SampleDatabase copy("Copy");
  copy.blocks.Clear();
  DropUrls(data_.Url(data_.network), "Pipes", 1);
  desktop_->Layer("Valves")->put_LayerName("阀门");
  EXPECT_THAT(DatabasesUsedBy(CLGetGlobalQelData()), ElementsAre("GDBP://KorvelLocal/City"));

  Relocate(CLGetGlobalQelData(), {{"gdbp://korvellocal/CITY", "GDBP://KorvelLocal/Copy"}});
  EXPECT_EQ(desktop_->ColorAt(kInBlock), Qt::white);
  desktop_->Command("SaveProjectAs", file_);
  desktop_->Command("OpenProject", file_);
  EXPECT_THAT(DatabasesUsedBy(CLGetGlobalQelData()), ElementsAre("GDBP://KorvelLocal/Copy"));
  EXPECT_TRUE(desktop_->Layer("阀门"));
}

TEST_F(JourneyTest, AProjectWhoseDatabaseIsGoneIsRelocatedAndWorksAtOnce) {
  SampleDatabase copy("Copy");
  DropUrls(data_.Url(data_.network), "Pipes", 1);
  desktop_->Layer("Valves")->put_LayerName("阀门");
  desktop_->Command("SetSubItemUnvisible", "@" + desktop_->PathOf("Pipes") + "/s2");
  desktop_->Command("SaveProjectAs", file_);
  const std::string outline = desktop_->Outline();
  desktop_->Command("CloseProject");
  ASSERT_TRUE(data_.server.DetachDB("City"));

  desktop_->Command("OpenProject", file_);
  EXPECT_THAT(DatabasesUsedBy(CLGetGlobalQelData()), ElementsAre("GDBP://KorvelLocal/City"));
  const auto tip_of = [&](const QString& name) {
    const QList<QTreeWidgetItem*> items = desktop_->tree().findItems(name, Qt::MatchRecursive);
    return items.size() == 1 ? FromQt(items.front()->toolTip(0)) : "no single item " + FromQt(name);
  };
  EXPECT_THAT(tip_of("Blocks"), HasSubstr("数据无法打开")) << "The tree marks a layer whose data does not open.";
  Relocate(CLGetGlobalQelData(), {{"GDBP://KorvelLocal/City", "GDBP://KorvelLocal/Copy"}});
  Desktop::Settle();
  EXPECT_EQ(tip_of("Blocks"), "");
  EXPECT_EQ(desktop_->ColorAt(kInBlock), kBlock);
  EXPECT_EQ(desktop_->Outline(), outline);
  int32_t on = 1;
  desktop_->Layer("Pipes").As<IDataLayer>()->GetLayerOnOff(2, &on);
  EXPECT_FALSE(on);
}

TEST_F(JourneyTest, TheRelocatedProjectIsShownOnlyWhereItWasWritten) {
  const std::filesystem::path taken = ProjectFolder() / "taken.qelproj";
  std::filesystem::create_directories(taken / "inside");
  std::vector<std::filesystem::path> shown;
  const auto file_manager = RevealFile.Replace([&](const std::filesystem::path& file) { shown.push_back(file); });

  CDlgProjectRelocate dialog(nullptr);
  dialog.show();
  const auto* const list = dialog.findChild<QTreeWidget*>();
  EXPECT_EQ(list->columnWidth(0), 215);
  EXPECT_EQ(list->columnWidth(1), 215);
  const auto buttons = dialog.findChildren<QPushButton*>();
  const auto save_as = std::ranges::find_if(buttons, [](QPushButton* button) { return button->text() == "另存为..."; });
  ASSERT_NE(save_as, buttons.end());
  for (const std::filesystem::path& target : {taken, std::filesystem::path(file_)}) {
    user_->files.push_back(target);
    (*save_as)->click();
  }
  EXPECT_THAT(shown, ElementsAre(file_)) << "a folder of the chosen name stays, and is not shown as if it were written";
}
}  // namespace
}  // namespace lumbra
