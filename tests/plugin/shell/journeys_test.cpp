#include <gmock/gmock.h>

#include <QLineEdit>
#include <QMimeData>
#include <QTest>

#include "lumbra/document/edit_layers.h"
#include "lumbra/document/interfaces/data_layer.h"
#include "lumbra/document/interfaces/layer_roles.h"
#include "platform/os/files.h"
#include "platform/os/site.h"
#include "plugin/netlayer/layering_options.h"
#include "plugin/netlayer/net_layer_interfaces.h"
#include "plugin/shell/workspace/relocation.h"
#include "suite/project/project_library.h"
#include "suite/shell/shell_calls.h"
#include "suite/widgets/qt_types.h"
#include "tests/support/desktop.h"
#include "tests/support/manual_clock.h"
#include "tests/support/sample_database.h"
#include "tests/support/scripted_user.h"

namespace lumbra {
namespace {

using namespace std::chrono_literals;
using namespace testing;

const QColor kBlock(0, 255, 0);
constexpr D_DOT kInBlock{30, 30};

/// A desktop whose project shows the blocks and then the pipes of the sample database.
class JourneyTest : public Test {
 protected:
  JourneyTest() {
    desktop_->Command("AppendItem", "", data_.Url(data_.blocks) + ";" + data_.Url(data_.pipes));
    CLGoToRect({0, 0, 100, 100});
  }

  void Restart() {
    user_.reset();
    desktop_.emplace();
    user_.emplace();
  }

  void TypeName(const QString& name) {
    auto* const editor = desktop_->tree().findChild<QLineEdit*>();
    ASSERT_TRUE(editor);
    editor->setText(name);
    QTest::keyClick(editor, Qt::Key_Return);
    Desktop::Settle();
  }

  void DropUrls(const std::string& urls, std::string_view name, int place) {
    QMimeData data;
    data.setText(ToQt(urls));
    desktop_->Drop(data, name, place);
  }

  SampleDatabase data_;
  std::optional<Desktop> desktop_{std::in_place};
  std::optional<ScriptedUser> user_{std::in_place};
  std::string file_ = ProjectFolder() / "water.qelproj";
};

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

TEST_F(JourneyTest, TheWheelPreviewsAtOnceAndDrawsOnceAfterAPause) {
  ManualClock clock;
  MapView& view = desktop_->view();
  Desktop::Settle();
  int drawings = 0;
  QObject::connect(&view, &MapView::MapDrawn, [&] { ++drawings; });

  const QPointF cursor(200, 150);
  const D_DOT under_cursor = view.ToMap(cursor);
  const double scale = view.parameters().scale_x;
  const QImage before = view.grab().toImage();
  for (const int delta : {120, 60, 240}) {
    QWheelEvent wheel(cursor, cursor, {}, {0, delta}, {}, {}, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&view, &wheel);
    clock.Advance(499ms);
    Desktop::Settle();
  }
  EXPECT_NE(view.grab().toImage(), before);
  EXPECT_EQ(drawings, 0);

  clock.Advance(1ms);
  Desktop::Settle();
  EXPECT_EQ(drawings, 1);
  EXPECT_DOUBLE_EQ(view.parameters().scale_x, scale * 1.15 * 1.15 * 1.15);
  EXPECT_NEAR(view.ToMap(cursor).x, under_cursor.x, 1e-9);

  QTest::mousePress(&view, Qt::LeftButton, {}, cursor.toPoint());
  QTest::mouseRelease(&view, Qt::LeftButton, {}, {300, 100});
  desktop_->Click("Pipes");
  EXPECT_NEAR(view.ToMap({300, 100}).y, under_cursor.y, 1e-9);
  EXPECT_EQ(drawings, 2);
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
}

TEST_F(JourneyTest, ALocalNetworkBecomesAGroupAndStatesReachItsLayers) {
  desktop_->Command("AppendItem", "", data_.Url(data_.network));
  EXPECT_FALSE(desktop_->Layer("Net").As<IDataItem>());

  desktop_->Click("");
  ASSERT_TRUE(desktop_->Choose("关闭所有子图层"));
  EXPECT_EQ(LayerStateOf(*desktop_->Layer("Valves")), kLayerInvisible);
  desktop_->tree().ItemAt(desktop_->PathOf("Blocks"))->setCheckState(0, Qt::Checked);
  EXPECT_EQ(desktop_->ColorAt(kInBlock), kBlock);

  desktop_->Command("SetItemActive", "@" + desktop_->PathOf("Pipes"));
  EXPECT_EQ(LayerStateOf(*desktop_->Layer("Pipes")), kLayerActive);
  Ref<IUnknown> edited;
  EXPECT_TRUE(getAVEditLayer(kActiveList, kEditLines, &edited) &&
              IsSameObject(edited.get(), desktop_->Layer("Pipes").get()));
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

TEST_F(JourneyTest, SubTypeRowsShowTheirSwitchAndTurnIt) {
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

  desktop_->tree().ItemAt(path)->setCheckState(0, Qt::Checked);
  EXPECT_TRUE(row_checked());
  EXPECT_TRUE(layer_on());
  EXPECT_TRUE(CXIsDirty(CLGetGlobalQelData()));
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
  Relocate(CLGetGlobalQelData(), {{"GDBP://KorvelLocal/City", "GDBP://KorvelLocal/Copy"}});
  EXPECT_EQ(desktop_->ColorAt(kInBlock), kBlock);
  EXPECT_EQ(desktop_->Outline(), outline);
  int32_t on = 1;
  desktop_->Layer("Pipes").As<IDataLayer>()->GetLayerOnOff(2, &on);
  EXPECT_FALSE(on);
}

}  // namespace
}  // namespace lumbra
