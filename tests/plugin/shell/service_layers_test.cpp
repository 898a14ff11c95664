/*
 * Drives the service layer commands of a desktop as a user would, and checks the layers, dialogs,
 * stored settings and drawn map that follow. The fixture puts the vector blocks first and a tile
 * service in a group after them; a test then starts the tool, presses buttons by their text, fills
 * edits by position and clicks points on the map. Answers and files are queued in user_ before the
 * step that asks for them, and are taken in order. Settings are read back from the layer's server
 * and not from the dialogs. The tests at the end call functions directly, without the fixture.
 */
#include "plugin/shell/projection/service_layers.h"

#include <gmock/gmock.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include "platform/os/files.h"
#include "platform/os/settings_registry.h"
#include "platform/os/site.h"
#include "plugin/shell/projection/layer_kinds.h"
#include "plugin/shell/projection/service_access.h"
#include "suite/project/project_library.h"
#include "suite/shell/shell_calls.h"
#include "suite/widgets/qt_types.h"
#include "tests/support/desktop.h"
#include "tests/support/generated_tiles.h"
#include "tests/support/sample_database.h"
#include "tests/support/scripted_user.h"

namespace lumbra {
namespace {

using namespace testing;

constexpr std::string_view kService = "Google 矢量地图";
constexpr D_DOT kTwin{30, 30};

/// A desktop whose project shows the sample's blocks, and a service layer inside a group.
class ServiceLayerTest : public Test {
 protected:
  // The order matters: the blocks must be item 0, because their layer is fetched by that index
  // here and again after a project is reopened. The group has to exist before its path can be
  // given to the command that fills it.
  ServiceLayerTest() {
    desktop_.Command("AppendItem", "", data_.Url(data_.blocks));
    CXGetLayer(CLGetGlobalQelData(), CXGetItemDcPath(CLGetGlobalQelData(), 0), &blocks_);
    CXAppendGroup(CLGetGlobalQelData(), "/", "底图");
    desktop_.Command("AppendGoogleMapItem", desktop_.PathOf("底图"));
  }

  // The path is looked up from the name at each call, so the tool can be started again after items
  // have moved or a project has been reopened.
  void StartTool(std::string_view command = "SetSvcLayerProjection") {
    desktop_.Command(command, desktop_.PathOf(kService));
  }

  /// The one that shows.
  QDialog* Dialog() {
    QList<QDialog*> dialogs = desktop_.window().findChildren<QDialog*>();
    // Dialogs that are hidden may still be children of the window, so they are dropped before
    // counting. With none left, value(0) answers null, which Title() turns into an empty string:
    // tests use that to say that the tool has closed.
    dialogs.removeIf([](QDialog* dialog) { return !dialog->isVisible(); });
    EXPECT_LE(dialogs.size(), 1);
    return dialogs.value(0);
  }
  std::string Title() { return Dialog() ? FromQt(Dialog()->windowTitle()) : ""; }

  template <class Control>
  QList<Control*> Controls() {
    QList<Control*> controls = Dialog() ? Dialog()->findChildren<Control*>() : QList<Control*>();
    // findChildren also descends into dialogs that belong to this one. Comparing window() leaves
    // those out, so the positions that Type() and the tests count on are those of the dialog in
    // front.
    controls.removeIf([&](Control* control) { return control->window() != Dialog(); });
    return controls;
  }
  void Press(const QString& start_of_text, int skip = 0) {
    for (QAbstractButton* button : Controls<QAbstractButton>()) {
      // The skip count goes down just for buttons whose text matches, as the first condition ends
      // the test for the others. With skip 1 the second button of that text is pressed.
      if (!button->text().startsWith(start_of_text) || skip-- > 0) continue;
      button->click();
      // Leaves at once, since the click may have closed the dialog whose buttons the loop still
      // holds.
      return Desktop::Settle();
    }
    ADD_FAILURE() << "no button " << FromQt(start_of_text) << " in " << Title();
  }
  void Type(const QStringList& texts) {
    // Fields beyond the given texts keep what they have, so a single text changes the first field
    // alone. setText bypasses a validator; a test of what may be typed has to send keys.
    for (int index = 0; index < texts.size(); ++index) Controls<QLineEdit>().at(index)->setText(texts[index]);
  }
  int PointCount() { return Controls<QTreeWidget>().at(0)->topLevelItemCount(); }

  /// Zooms in on the point, and clicks it.
  void Pick(D_DOT point) {
    // Centring the view on the point makes the middle of the widget its pixel. The click is still
    // rounded to a whole pixel, which is why results of picks are compared with a tolerance.
    CLGoToRect(D_RECT::Around(point, 20));
    Desktop::Settle();
    QTest::mouseClick(&desktop_.view(), Qt::LeftButton, {},
                      QPoint(desktop_.view().width(), desktop_.view().height()) / 2);
    Desktop::Settle();
  }

  Ref<IMapServer> Server() {
    Ref<IMapServer> server;
    desktop_.Layer(kService).As<IImageLayer>()->GetServer(&server);
    return server;
  }
  ServiceSettings Settings() {
    ServiceSettings settings;
    ReadServiceSettings(Server().get(), &settings);
    return settings;
  }
  // Writing changes the settings of the live server, and the command after it asks for them to be
  // saved. Both are needed where a test later reloads or starts the tool anew.
  void Store(const ServiceSettings& settings) {
    WriteServiceSettings(Server().get(), settings);
    SendConfigCommand(Server().get(), "!saveconfig");
  }
  // Goes through the server's current projection, so it tells where the landmark is drawn at this
  // moment and moves with each change of the settings.
  D_DOT LandmarkOnMap() {
    D_DOT point;
    LbToXy(Server().get(), kLandmark, &point);
    return point;
  }
  /// Of the blocks, the group and the service.
  std::vector<uint32_t> Visibility() {
    // The lowest bit of a layer's state is its visibility. 0, 1, 1 therefore means that the blocks
    // are hidden for a pick on the service, and 1, 1, 0 that the service is hidden for a pick on
    // the blocks.
    return {LayerStateOf(*blocks_) & 1, LayerStateOf(*desktop_.Layer("底图")) & 1,
            LayerStateOf(*desktop_.Layer(kService)) & 1};
  }

  // A complete fit with two control points. The box is written as left, top, right, bottom in
  // degrees, so the larger latitude comes first.
  const ServiceSettings kFitted{.restore_box = "114.3095 30.5205 114.3105 30.5195",
                                .projected = true,
                                .projection = "UserDefineCoord",
                                .fitted = {"WGS84", 114},
                                .pairs = {{kLandmark, kTwin}, {{114.32, 30.52}, {990, 30}}}};

  SampleDatabase data_;
  Desktop desktop_;
  ScriptedUser user_;
  // Declared after the desktop, so this reference is released before the desktop is destroyed.
  Ref<IMapLayer> blocks_;
  std::filesystem::path file_ = SiteFolder() / "exchanged";
  decltype(RevealFile)::Replacement no_file_manager_ = RevealFile.Replace({});
};

// Six commands give ten layers, as the satellite kinds and both Tianditu kinds bring a second
// layer of labels. With the fixture's own layer, the accepted address and the linked file, the
// group holds thirteen.
TEST_F(ServiceLayerTest, EveryKindIsAddedAndComesBackWithItsProject) {
  const std::string group = desktop_.PathOf("底图");
  for (const char* kind :
       {"GoogleSatellite", "BaiduMap", "BaiduSatellite", "TiandituMap", "TiandituSatellite", "DynamicTile"}) {
    desktop_.Command(std::string("Append") + kind + "Item", group);
  }
  desktop_.Command("AppendBaiduMapItem", desktop_.PathOf(kService));  // No group.
  for (const char* address : {"", "/tiles"}) {
    // The command does not return while its modal dialog is open, so the handling of the dialog is
    // queued first and runs inside the dialog's own event loop. The empty address cancels and must
    // add nothing; the other is accepted and becomes the layer's name.
    QTimer::singleShot(0, [&] {
      auto* const dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      for (QLineEdit* edit : dialog->findChildren<QLineEdit*>()) edit->setText(address);
      dialog->done(*address ? QDialog::Accepted : QDialog::Rejected);
    });
    desktop_.Command("AppendOgcItem", group);
  }
  ReplaceFile(SiteFolder() / "MapServerConfig.xml", R"(<MapServerConfig name="链接" address="tiles"/>)");
  CXAppendItem(CLGetGlobalQelData(), group, "file:///" + SiteFolder().string() + "\\MapServerConfig.xml");

  const std::string outline = desktop_.Outline();
  EXPECT_THAT(
      outline,
      EndsWith("底图 (Google 矢量地图, Google 影像地图, Google 道路注记, 百度矢量地图, 百度影像地图, 百度道路注记, "
               "天地图矢量地图, 天地图矢量注记, 天地图影像地图, 天地图影像注记, 动态瓦片, /tiles, 链接)"));

  // The tiles are written before the project is reopened, so that the reloaded layers have
  // something to draw. The red pixel at the landmark shows that a layer draws again, which equal
  // outlines alone would not prove.
  WriteTiles(SiteFolder() / "tiles");
  const std::string project = ProjectFolder() / "services.qelproj";
  desktop_.Command("SaveProjectAs", project);
  desktop_.Command("CloseProject");
  desktop_.Command("OpenProject", project);
  EXPECT_EQ(desktop_.Outline(), outline);
  CLGoToRect(D_RECT::Around(LandmarkOnMap(), 500));
  EXPECT_EQ(desktop_.ColorAt(LandmarkOnMap()), QColor(Qt::red));
  EXPECT_THAT(user_.messages, IsEmpty());
}

TEST_F(ServiceLayerTest, TheWizardFitsWithOnePointAndOffsetsRefineIt) {
  StartTool();
  EXPECT_THAT(Visibility(), ElementsAre(0, 1, 1));
  Press("在地图上点击");
  Pick(Projected(kLandmark, "EPSG:3857"));
  // Both halves of a point have a button with this text; the second belongs to the vector map.
  // Each press hides the other map, and the pick that completes the point shows both again.
  Press("在地图上点击", 1);
  EXPECT_THAT(Visibility(), ElementsAre(1, 1, 0));
  Pick(kTwin);
  EXPECT_THAT(Visibility(), ElementsAre(1, 1, 1));
  EXPECT_THAT(LandmarkOnMap(), IsNear(kTwin, 0.2));
  // A single point cannot determine a meridian, so its own longitude becomes the meridian.
  EXPECT_EQ(Settings().gauss.meridian, 114.31);

  Press("进入微调");
  // Exact numbers replace the picked ones, which are off by up to a pixel. That allows the much
  // tighter tolerance of the check after the reload.
  Type({"114.31", "30.52", "30", "30"});
  Press("确定");
  Type({"1.50", "-2"});
  Press("确定");
  EXPECT_EQ(Title(), "");
  EXPECT_THAT(user_.messages, IsEmpty());

  // Reloading discards what the server has in memory, so the checks below see what was saved. The
  // offsets are added to the twin: 30 + 1.5 = 31.5 and 30 - 2 = 28. The text keeps 1.50 as it was
  // typed.
  SendConfigCommand(Server().get(), "!reloadconfig");
  EXPECT_THAT(LandmarkOnMap(), IsNear(D_DOT{31.5, 28}, 0.001));
  EXPECT_EQ(Settings().reference_point, "114.31,30.52,30,30,1.50,-2");
  StartTool();
  EXPECT_EQ(PointCount(), 1);
  EXPECT_EQ(Controls<QLineEdit>().at(0)->text(), "1.50");
}

TEST_F(ServiceLayerTest, ParametersAloneFitAndTheRangeFollowsTheNewPlane) {
  StartTool();
  Press("高级模式");
  EXPECT_THAT(Visibility(), ElementsAre(1, 1, 1));
  // Sent as keys so that the field can refuse them: of 1, comma and 5 just the digits arrive, and
  // the text ends with 15.
  QTest::keyClicks(Controls<QLineEdit>().at(0), "1,5");  // A comma would end a field of the stored point.
  EXPECT_THAT(FromQt(Controls<QLineEdit>().at(0)->text()), EndsWith("15"));
  Type({"-529000", "-3377000", "114"});  // The meridian's box is there, out of sight.
  EXPECT_FALSE(Controls<QComboBox>().at(1)->isVisible());

  const auto stored = SettingsFolder() / "TileProjection.xml";
  // A folder with something in it stands where the file should go, so saving fails. The first
  // press must leave the dialog open with its values, because the second one, after the folder is
  // gone, has to succeed without typing them again.
  EnsureFolder(stored / "in the way");
  Press("确定");
  std::filesystem::remove_all(stored);
  Press("确定");
  EXPECT_THAT(user_.messages, ElementsAre("无法保存投影配置。"));

  // EPSG:4547 has its central meridian at 114 degrees, the one typed above. The fitted plane is
  // therefore the same plane shifted by the two typed offsets.
  const D_DOT in_town = Projected(kLandmark, "EPSG:4547");
  EXPECT_THAT(LandmarkOnMap(), IsNear(D_DOT{in_town.x - 529000, in_town.y - 3377000}, 0.01));

  const auto group = desktop_.Layer("底图").As<IGroupLayer>();
  D_RECT blocks;
  int32_t valid = 0;
  blocks_->GetLayerBound(&blocks, &valid);
  EXPECT_THAT(ServiceLayersBound(group.get())->Centre(), IsNear(blocks.Centre(), 0.2));
  // The range is the box of the blocks with a tenth of its width added on each side: a box 100
  // wide gives 120.
  EXPECT_NEAR(ServiceLayersBound(group.get())->Width(), 1.2 * blocks.Width(), 0.2);
}

TEST_F(ServiceLayerTest, CancellingTheWizardBringsBackLayersAndSettings) {
  // Starts from settings that differ from the defaults, so that cancelling has to restore them and
  // cannot pass by merely clearing.
  Store({.restore_box = "114 31 115 30", .projected = true, .gauss = {"WGS84", 114}});
  const auto before = Settings().Values();

  StartTool();
  Press("取消");
  EXPECT_EQ(Settings().Values(), before);
  EXPECT_THAT(Visibility(), ElementsAre(1, 1, 1));

  // Half a point is none, and the vector half may come first.
  StartTool();
  Press("在地图上点击");
  // Gives the service half alone. Changing to the advanced dialog must drop it, so the list there
  // starts empty.
  Pick({0, 0});
  Press("高级模式");
  EXPECT_EQ(PointCount(), 0);
  Press("添加控制点");
  Press("在地图点击", 1);
  EXPECT_THAT(Visibility(), ElementsAre(1, 1, 0));
  Pick(kTwin);
  // The point has its vector half but no service half, so confirming is refused and the point
  // dialog stays in front. It has to be closed before the next button is looked for in the dialog
  // behind it.
  Press("确定");
  EXPECT_EQ(Title(), "控制点");
  Dialog()->close();
  Press("取消");
  EXPECT_EQ(Settings().Values(), before);
  EXPECT_THAT(Visibility(), ElementsAre(1, 1, 1));
}

TEST_F(ServiceLayerTest, LayersHiddenForAPickAreSavedAsTheyWere) {
  const std::string project = ProjectFolder() / "picking.qelproj";
  const std::pair<std::string_view, std::string> saves[] = {
      {"SaveProjectAs", project}, {"SaveProject", ""}, {"CloseProject", ""}};

  // The order counts: the first round creates the project file that all rounds reopen. Each saves
  // while the tool hides the blocks; the file must hold them as visible although, after the two
  // save commands, they are still hidden on screen.
  for (const auto& [command, argument] : saves) {
    SCOPED_TRACE(command);
    StartTool();
    user_.answers = {Answer::kYes};
    desktop_.Command(command, argument);
    if (command != "CloseProject") {
      EXPECT_THAT(Visibility(), ElementsAre(0, 1, 1));
    }

    user_.answers = {Answer::kNo};
    desktop_.Command("OpenProject", project);
    EXPECT_EQ(Title(), "");
    // Opening a project replaces its layers, so the blocks are fetched again. The asserts stop the
    // loop here, as the next round starts from this state.
    ASSERT_TRUE(CXGetLayer(CLGetGlobalQelData(), CXGetItemDcPath(CLGetGlobalQelData(), 0), &blocks_));
    ASSERT_THAT(Visibility(), ElementsAre(1, 1, 1));
  }
}

TEST_F(ServiceLayerTest, ThePromptGoesToThePickerAndNotOntoTheMap) {
  // Takes the lowest 20 pixels of the view, so that a prompt drawn over the map there would show
  // as a difference between two pictures.
  const auto lower_edge = [&] {
    MapView& view = desktop_.view();
    return view.grab({0, view.height() - 20, view.width(), 20}).toImage();
  };
  StartTool();
  Desktop::Settle();
  const QImage before = lower_edge();
  std::vector<std::string> statuses;
  QObject::connect(&desktop_.view(), &MapView::StatusChanged,
                   [&](const QString& text) { statuses.push_back(FromQt(text)); });
  Press("在地图上点击");
  EXPECT_EQ(lower_edge(), before);
  Pick({1e6, 1e6});
  EXPECT_THAT(statuses, testing::Contains("点击选择 Google 地图上的定位点"));
}

TEST_F(ServiceLayerTest, PointsAreImportedEditedAndExported) {
  Store(kFitted);
  StartTool();
  // The file mixes what the reader must cope with: a byte order mark, a space after a comma, a
  // fifth column, a line with three values that is left out, and a last line without an end. Two
  // points remain.
  ReplaceFile(file_,
              "\xEF\xBB\xBF"
              "110.1, 30,1,2,note\r\n1,2,3\n111.9,30.5,3.25,4");
  // The refusal leaves the fitted pairs alone; the second import replaces them, and the longitudes
  // 110.1 and 111.9 give the meridian 111.
  user_.answers = {Answer::kNo, Answer::kYes};
  user_.files = {file_, file_};
  Press("导入控制点");
  EXPECT_EQ(Settings().pairs, kFitted.pairs);
  Press("导入控制点");
  EXPECT_EQ(Settings().fitted.meridian, 111);

  Press("添加控制点");
  Type({"111", "31", "5", "6"});
  Press("应用并预览");
  // Applying puts the new point into the live settings at once, and cancelling takes it out again.
  // The edit below goes the same way, so the export holds neither the third point nor the
  // longitude 100.
  EXPECT_THAT(Settings().pairs, SizeIs(3));
  Press("取消");
  Controls<QTreeWidget>().at(0)->topLevelItem(1)->setSelected(true);
  Press("修改");
  Type({"100"});
  Press("应用并预览");
  Press("取消");
  Press("导出控制点");
  EXPECT_EQ(ReadFile(file_), "110.1,30,1,2\r\n111.9,30.5,3.25,4\r\n");

  Press("取消");
  EXPECT_EQ(Settings().pairs, kFitted.pairs);
}

TEST_F(ServiceLayerTest, AnImportedConfigurationStaysAndAnOgcLayerInFrontWipesNothing) {
  desktop_.Command("AppendDynamicTileItem");
  CXMoveItem(CLGetGlobalQelData(), desktop_.PathOf("底图"), "/", "");
  Store(kFitted);
  const auto before = Settings().Values();

  const std::filesystem::path nowhere = SiteFolder() / "no folder" / "out.xml";
  // One path for each of the four commands, in turn: a failing export, a good one, a failing
  // import, a good one. The settings are emptied between, so their return can come from the file
  // alone.
  user_.files = {nowhere, file_, SiteFolder() / "missing.xml", file_};
  StartTool("ExportSvcLayerProjection");
  StartTool("ExportSvcLayerProjection");
  Store({});
  StartTool("ImportSvcLayerProjection");
  EXPECT_THAT(user_.messages, ElementsAre("无法导出到 " + nowhere.string(), HasSubstr("missing.xml")));
  StartTool("ImportSvcLayerProjection");
  EXPECT_EQ(Title(), "");
  EXPECT_EQ(Settings().Values(), before);
}

TEST_F(ServiceLayerTest, TheSettingsShownAreThoseOfTheServerThatTheToolWorksThrough) {
  Store(kFitted);
  desktop_.Command("AppendDynamicTileItem");
  // The command answers no path, so the new layer is found as the last item. The path is read
  // before the move and is still used after it.
  const std::string dynamic = CXGetItemDcPath(CLGetGlobalQelData(), CXGetItemCount(CLGetGlobalQelData()) - 1);
  CXMoveItem(CLGetGlobalQelData(), dynamic, "/", "");

  // Its server keeps no settings, so the fitted ones of the tile service behind it are not its own.
  desktop_.Command("SetSvcLayerProjection", dynamic);
  EXPECT_EQ(Title(), "服务图层投影向导");
  Press("取消");
  StartTool();
  EXPECT_EQ(Title(), "服务图层投影设置");
}

TEST_F(ServiceLayerTest, WithoutATileServiceTheToolSaysThatThereIsNothingToExchange) {
  desktop_.Command("AppendDynamicTileItem");
  const std::string wmts = CXGetItemDcPath(CLGetGlobalQelData(), CXGetItemCount(CLGetGlobalQelData()) - 1);
  ASSERT_TRUE(CXRemoveItem(CLGetGlobalQelData(), desktop_.PathOf(kService)));

  // The paths are offered although no exchange should happen: an export that went ahead would
  // leave a file for the last check to find.
  user_.files = {file_, file_};
  for (const char* command : {"ExportSvcLayerProjection", "ImportSvcLayerProjection"}) desktop_.Command(command, wmts);
  EXPECT_THAT(user_.messages, ElementsAre(HasSubstr("没有保存投影参数"), HasSubstr("没有保存投影参数")));
  EXPECT_FALSE(std::filesystem::exists(file_));
}

TEST_F(ServiceLayerTest, TheWholeMapTakesInTheWorldOfTilesUntilTheirResetRangeIsSet) {
  // Without a range of its own the service counts with the whole world of tiles, which is tens of
  // millions of metres wide in Web Mercator. Once fitted, the range shrinks to about that of the
  // blocks.
  desktop_.view().ShowAll();
  EXPECT_GT(desktop_.view().Extent().Width(), 1e7);

  Store(kFitted);
  desktop_.view().ShowAll();
  D_RECT blocks;
  int32_t valid = 0;
  blocks_->GetLayerBound(&blocks, &valid);
  EXPECT_LT(desktop_.view().Extent().Width(), 2 * std::max(blocks.Width(), blocks.Height()));
}

TEST_F(ServiceLayerTest, ADoubtfulRangeLeadsToTheRangeDialog) {
  ServiceSettings far_too_large = kFitted;
  // 0.2 degrees each way, against 0.001 in the fitted settings. The answer yes to the warning
  // leads on to the range dialog, where confirming before a box is drawn brings the second
  // message.
  far_too_large.restore_box = "114.2 30.6 114.4 30.4";
  Store(far_too_large);
  StartTool();
  user_.answers = {Answer::kYes};
  Press("确定");
  Press("在地图上框选");
  Press("确定");
  EXPECT_THAT(user_.messages, ElementsAre(StartsWith("复位范围太大"), "请先在图上选择复位范围。"));

  CLGoToRect({0, 0, 500, 500});
  Press("图上框选");
  MapView& view = desktop_.view();
  // The release is queued before the press is sent, because the tool waits for it while it handles
  // the press.
  QTimer::singleShot(0, [&] { QTest::mouseRelease(&view, Qt::LeftButton, {}, {150, 120}); });
  QTest::mousePress(&view, Qt::LeftButton, {}, {20, 30});
  // Saved, the range is shown by the desktop's data view, which is the map view.
  Ref<IDataView> data_view;
  ASSERT_TRUE(CLGetGlobalIDataView(&data_view) && IsSameObject(data_view.get(), view.facade().get()));
  int drawings = 0;
  QObject::connect(&view, &MapView::MapDrawn, [&] { ++drawings; });
  // A range that cannot be saved keeps the dialog open, and the map stays as it was drawn.
  const auto stored = SettingsFolder() / "TileProjection.xml";
  // Store() has left a file of this name, and a folder cannot be made until it is gone.
  std::filesystem::remove(stored);
  ASSERT_TRUE(EnsureFolder(stored / "in the way"));
  Press("确定");
  EXPECT_EQ(user_.messages.back(), "无法保存投影配置。");
  EXPECT_EQ(Title(), "服务图层复位范围");
  EXPECT_EQ(drawings, 0);
  std::filesystem::remove_all(stored);
  Press("确定");
  EXPECT_EQ(Title(), "");
  EXPECT_EQ(drawings, 1);

  D_RECT bound;
  int32_t valid = 0;
  desktop_.Layer(kService)->GetLayerBound(&bound, &valid);
  // Pixels count downwards and the map upwards, so the first corner, at the top left, is the least
  // x with the greatest y.
  EXPECT_THAT((D_DOT{bound.xmin, bound.ymax}), IsNear(view.ToMap({20, 30}), 0.2));
  EXPECT_THAT((D_DOT{bound.xmax, bound.ymin}), IsNear(view.ToMap({150, 120}), 0.2));

  // The group of the service layer is no vector layer.
  desktop_.Command("RemoveItem", CXGetItemDcPath(CLGetGlobalQelData(), 0));
  StartTool("SetSvcLayerExtent");
  Press("确定");
  EXPECT_EQ(user_.messages.back(), "矢量地图复位范围无效，请在地图上框选。");
  EXPECT_EQ(Title(), "服务图层复位范围");
}

TEST_F(ServiceLayerTest, AnAddedLayerIsAChangeAndEditingAPointAppliesWithoutRedrawing) {
  // The fixture's own additions have already changed the project, so the mark is cleared first.
  CXSetDirty(CLGetGlobalQelData(), false);
  desktop_.Command("AppendBaiduMapItem", desktop_.PathOf("底图"));
  EXPECT_TRUE(CXIsDirty(CLGetGlobalQelData())) << "else closing would drop it without asking";

  Store(kFitted);
  StartTool();
  Desktop::Settle();
  int drawings = 0;
  QObject::connect(&desktop_.view(), &MapView::MapDrawn, [&] { ++drawings; });
  Press("添加控制点");
  EXPECT_EQ(Title(), "控制点");
  EXPECT_EQ(drawings, 0);
}

/// Where the tool places a dialog, give or take the frame that the window system adds as it shows it.
bool NearTheTopRight(const QWidget& dialog) {
  const QRect screen = dialog.screen()->availableGeometry();
  const QRect frame = dialog.frameGeometry();
  // Ten pixels in from the top and right edges. On a screen whose right edge is 1919 the frame
  // should end at 1909, and 1904 to 1914 pass; the top must match exactly.
  return frame.top() == screen.top() + 10 && std::abs(screen.right() - 10 - frame.right()) <= 5;
}

TEST_F(ServiceLayerTest, TheToolPlacesItsDialogsAsTheyAppearAndLeavesThemWhereTheyWereMoved) {
  StartTool();
  EXPECT_EQ(Title(), "服务图层投影向导");
  EXPECT_TRUE(NearTheTopRight(*Dialog()));
  Press("高级模式");
  EXPECT_TRUE(NearTheTopRight(*Dialog())) << "placed as the tool started";

  // Both dialogs are moved to different places, to tell two rules apart: the dialog behind keeps
  // its place when the point dialog closes, while the point dialog is placed afresh each time it
  // opens.
  Dialog()->move(40, 50);
  Press("添加控制点");
  EXPECT_TRUE(NearTheTopRight(*Dialog()));
  Dialog()->move(60, 70);
  Press("取消");
  EXPECT_EQ(Dialog()->pos(), QPoint(40, 50));
  Press("添加控制点");
  EXPECT_TRUE(NearTheTopRight(*Dialog())) << "each time";
}

/// A tile service that takes settings but answers none of them.
class SettingsMissingServer final : public Object<SettingsMissingServer, IMapServer> {
 public:
  HRESULT PutURL(std::string_view) override { return S_OK; }
  HRESULT GetURL(std::string* url) override { return Give(url, ""); }
  HRESULT Connect() override { return S_OK; }
  HRESULT Draw(IDisplay*) override { return S_OK; }
  HRESULT GetBound(double*, double*, double*, double*) override { return S_FALSE; }
  HRESULT GetInfo(std::string_view name, Variant* value) override {
    *value = name == "type" ? Variant::Text(std::string(kConfigurableService)) : Variant::Missing();
    return S_OK;
  }
  HRESULT PutInfo(std::string_view, const Variant&) override { return S_FALSE; }
};

TEST(ServiceSettingsTest, ReadingKeepsNoControlPointsThatTheServerDidNotAnswer) {
  // Starts with a pair in place, because a reader that skips missing values would leave it there.
  ServiceSettings settings{.pairs = {{{114.31, 30.52}, {30, 30}}}};
  ASSERT_TRUE(ReadServiceSettings(SettingsMissingServer::Create().get(), &settings));
  EXPECT_THAT(settings.pairs, IsEmpty());
}

TEST(ResetRangeTest, LimitsThemselvesAreInOrder) {
  // Checked against a vector box of 100 by 100. An offset of 50000 passes and 50000.1 does not; a
  // width of 1000 and a height of 20 pass, 1001 and 19 do not. The box of 1001 by 10 breaks both
  // size limits and is reported as too large, so that check comes first.
  const std::pair<D_RECT, std::string> cases[] = {
      {{50000, 0, 50100, 100}, ""},
      {{0, 50000.1, 100, 50100.1}, "复位范围有偏差"},
      {{0, 0, 1000, 20}, ""},
      {{0, 0, 1001, 10}, "复位范围太大"},
      {{0, 0, 100, 19}, "复位范围太小"},
  };
  for (const auto& [service, expected] : cases) {
    const std::string_view message = CheckResetRange(service, D_RECT{0, 0, 100, 100});
    // Compares the first line alone; a message without a line break is taken whole.
    EXPECT_EQ(message.substr(0, message.find('\n')), expected);
  }
}

TEST(RegisterAssemblyTest, RegistersOnlyALibraryThatIsThere) {
  EnsureApplication();
  EXPECT_FALSE(RegisterAssembly("QelBMS.so"));
  EXPECT_TRUE(RegisterAssembly("qelreg"));  // It runs, but this is no library.
  EXPECT_TRUE(RegisterAssembly("../lib/liblumbra_tiles.so"));
  // The answer true does not tell whether something was registered, so the registry itself is
  // read.
  EXPECT_THAT(SettingSubkeys("Components"), ElementsAre("liblumbra_tiles.so"));
}

}  // namespace
}  // namespace lumbra
