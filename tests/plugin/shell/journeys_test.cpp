#include <fmt/format.h>
#include <gmock/gmock.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QTreeWidget>

#include "lumbra/document/class_ids.h"
#include "lumbra/document/edit_layers.h"
#include "lumbra/document/interfaces/class_layers.h"
#include "lumbra/document/interfaces/data_layer.h"
#include "lumbra/document/interfaces/group_layer.h"
#include "lumbra/document/interfaces/image_layer.h"
#include "lumbra/document/interfaces/layer_restriction.h"
#include "lumbra/document/interfaces/layer_roles.h"
#include "lumbra/document/map/map_interfaces.h"
#include "lumbra/document/surround/surround_interfaces.h"
#include "lumbra/feature/topological/feature_layer_operations.h"
#include "platform/framework/carto/carto_element.h"
#include "platform/framework/preferences.h"
#include "platform/legacy/class_backup.h"
#include "platform/object/class_registry.h"
#include "platform/os/files.h"
#include "platform/os/site.h"
#include "plugin/netlayer/layering_options.h"
#include "plugin/netlayer/net_layer_interfaces.h"
#include "plugin/shell/workspace/relocate_dialog.h"
#include "plugin/shell/workspace/relocation.h"
#include "suite/elements/legend.h"
#include "suite/project/project_library.h"
#include "suite/shell/shell_calls.h"
#include "suite/shell/view/layer_numbers.h"
#include "suite/shell/view/map_selector.h"
#include "suite/widgets/qt_types.h"
#include "tests/support/desktop.h"
#include "tests/support/manual_clock.h"
#include "tests/support/older_files.h"
#include "tests/support/sample_database.h"
#include "tests/support/scripted_user.h"

namespace lumbra {
namespace {

using namespace std::chrono_literals;
using namespace testing;

const QColor kBlock(0, 255, 0);
const QColor kHighlight(0, 200, 255);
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

  // Only the middle button held swallows the wheel.
  QWheelEvent swallowed(cursor, cursor, {}, {0, 120}, Qt::MiddleButton, {}, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(&view, &swallowed);
  clock.Advance(500ms);
  Desktop::Settle();
  EXPECT_EQ(drawings, 0);
  EXPECT_EQ(view.parameters().scale_x, scale);
  for (const auto& [delta, held] : {std::pair{120, Qt::NoButton}, {60, Qt::RightButton}, {240, Qt::NoButton}}) {
    QWheelEvent wheel(cursor, cursor, {}, {0, delta}, held, {}, Qt::NoScrollPhase, false);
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

/// How many layers took part in the map's last selection.
int32_t SelectedLayers() {
  Ref<IMap> map;
  int32_t count = 0;
  if (CXGetMap(CLGetGlobalQelData(), &map)) map.As<IMapSelection>()->get_LayerSelectionCount(&count);
  return count;
}

TEST_F(JourneyTest, PicksRectanglesPolygonsAndConditionsSelectAndHighlightPipes) {
  Desktop& desktop = *desktop_;
  const QColor pipe = desktop.ColorAt({50, 40});
  const D_DOT pipes[] = {{50, 20}, {50, 40}, {50, 60}, {50, 80}};
  const auto highlighted = [&] {
    std::string marks;
    for (const D_DOT at : pipes) marks += desktop.ColorAt(at) == kHighlight ? '#' : '.';
    return marks;
  };

  // Nothing is selected while no layer may be.
  ASSERT_TRUE(desktop.ChooseFromMenuBar("点选"));
  desktop.ClickMap({50, 40});
  EXPECT_EQ(SelectedLayers(), 0);
  EXPECT_THAT(FromQt(desktop.window().statusBar()->currentMessage()), HasSubstr("没有可选择的图层"));
  desktop.ClickState("Pipes");
  EXPECT_EQ(LayerStateOf(*desktop.Layer("Pipes")), kLayerSelectable);

  desktop.ClickMap({50, 40});
  EXPECT_EQ(highlighted(), ".#..");
  EXPECT_EQ(SelectedLayers(), 1);
  desktop.ClickMap({50, 80}, Qt::ShiftModifier);
  EXPECT_EQ(highlighted(), ".#.#");
  desktop.ClickMap({50, 40}, Qt::ControlModifier);
  EXPECT_EQ(highlighted(), "...#");
  EXPECT_EQ(desktop.ColorAt({50, 40}), pipe);
  desktop.ClickMap({50, 60});
  EXPECT_EQ(highlighted(), "..#.");

  ASSERT_TRUE(desktop.ChooseFromMenuBar("多边形选择"));
  for (const D_DOT corner : {D_DOT{5, 5}, D_DOT{95, 5}, D_DOT{95, 45}, D_DOT{5, 45}, D_DOT{5, 5}})
    desktop.ClickMap(corner);
  EXPECT_EQ(highlighted(), "##..");

  // A condition that cannot be read, or that names a field that no selectable layer has, is said and keeps the
  // selection.
  user_->texts = {"管径 >= 300", "管径 >>", "DIAMTER >= 400"};
  ASSERT_TRUE(desktop.ChooseFromMenuBar("条件选择..."));
  EXPECT_EQ(highlighted(), "..##");
  ASSERT_TRUE(desktop.ChooseFromMenuBar("条件选择..."));
  ASSERT_TRUE(desktop.ChooseFromMenuBar("条件选择..."));
  EXPECT_THAT(user_->messages, ElementsAre(HasSubstr("管径 >>"), HasSubstr("DIAMTER")));
  EXPECT_EQ(highlighted(), "..##");

  ASSERT_TRUE(desktop.ChooseFromMenuBar("识别"));
  desktop.ClickMap({30, 80});
  QTest::qWait(400);  // The pane leaves less room to the map, which is drawn again after a pause.
  EXPECT_EQ(highlighted(), "...#");
  const auto* const identified = desktop.window().findChild<QTreeWidget*>("identify");
  ASSERT_TRUE(identified);
  const QTreeWidgetItem* const record = identified->topLevelItem(0)->child(0);
  EXPECT_EQ(identified->topLevelItem(0)->text(0), "Pipes");
  EXPECT_EQ(record->text(0), "4");
  EXPECT_EQ(record->child(0)->text(0) + "=" + record->child(0)->text(1), "管径=400");

  ASSERT_TRUE(desktop.ChooseFromMenuBar("清除选择"));
  EXPECT_EQ(highlighted(), "....");
  EXPECT_EQ(SelectedLayers(), 0);

  // Back to locked: the layer takes no part, and a pick says so instead of dropping what is selected.
  desktop.ClickMap({50, 40});
  desktop.ClickState("Pipes");
  EXPECT_EQ(LayerStateOf(*desktop.Layer("Pipes")), kLayerEditable);
  QTest::qWait(QApplication::doubleClickInterval() + 50);  // Two clicks at once are a double click.
  desktop.ClickState("Pipes");
  EXPECT_EQ(LayerStateOf(*desktop.Layer("Pipes")), kLayerVisible);
  desktop.window().statusBar()->clearMessage();
  const int32_t selected = SelectedLayers();
  desktop.ClickMap({50, 80});
  EXPECT_EQ(SelectedLayers(), selected);
  EXPECT_GT(selected, 0);
  EXPECT_THAT(FromQt(desktop.window().statusBar()->currentMessage()), HasSubstr("没有可选择的图层"));
}

TEST_F(JourneyTest, AFeatureClassIsSelectedByPointRectangleAndConditionAndIdentified) {
  desktop_->Command("AppendItem", "", data_.Url(data_.features));
  desktop_->ClickState("Features");
  const auto selected = [&] {
    const auto selection = desktop_->Layer("Features").As<ILayerSelection>();
    return selection ? MapSelector::SelectedIn(*selection).value_or(std::vector<ObjectId>()).size() : 0;
  };

  ASSERT_TRUE(desktop_->ChooseFromMenuBar("点选"));
  desktop_->ClickMap({50, 50});
  EXPECT_EQ(selected(), 1u);
  EXPECT_EQ(desktop_->ColorAt({50, 50}), kHighlight);
  ASSERT_TRUE(desktop_->ChooseFromMenuBar("框选"));
  MapView& view = desktop_->view();
  const auto pixel = [&](D_DOT point) {
    const D_DOT at = view.Display()->GetTransformation()->LpToWp(point);
    return QPoint(static_cast<int>(at.x), static_cast<int>(at.y));
  };
  QTimer::singleShot(0, [&] { QTest::mouseRelease(&view, Qt::LeftButton, {}, pixel({95, 95})); });
  QTest::mousePress(&view, Qt::LeftButton, {}, pixel({40, 40}));
  Desktop::Settle();
  EXPECT_EQ(selected(), 2u);

  user_->texts = {"名称 = '面'"};
  ASSERT_TRUE(desktop_->ChooseFromMenuBar("条件选择..."));
  EXPECT_EQ(selected(), 1u);
  ASSERT_TRUE(desktop_->ChooseFromMenuBar("识别"));
  desktop_->ClickMap({75, 75});
  QTest::qWait(400);
  const auto* const identified = desktop_->window().findChild<QTreeWidget*>("identify");
  ASSERT_TRUE(identified && identified->topLevelItemCount() > 0);
  EXPECT_EQ(identified->topLevelItem(0)->text(0), "Features");
}

TEST_F(JourneyTest, TheMouseRestingOnAFeatureShowsItsTip) {
  desktop_->Command("AppendItem", "", data_.Url(data_.features));
  desktop_->Click("Features");
  // Fields are named or numbered as the chosen layer's, which the question lists.
  user_->texts = {"0, -1", "名称, 未知", "名称,1"};
  ASSERT_TRUE(desktop_->ChooseFromMenuBar("提示字段..."));
  ASSERT_TRUE(desktop_->ChooseFromMenuBar("提示字段..."));
  EXPECT_THAT(user_->messages, ElementsAre(HasSubstr("0, -1"), HasSubstr("未知")));
  ASSERT_TRUE(desktop_->ChooseFromMenuBar("提示字段..."));
  EXPECT_THAT(user_->prompts.back(), AllOf(HasSubstr("0 名称"), HasSubstr("简单要素类图层没有提示")));
  EXPECT_THAT(CurrentPreferences().tooltip_fields, ElementsAre(0, 1));
  MapView& view = desktop_->view();
  const auto rest_at = [&](D_DOT point) {
    QToolTip::hideText();
    const D_DOT pixel = view.Display()->GetTransformation()->LpToWp(point);
    QTest::mouseMove(&view, QPoint(static_cast<int>(pixel.x), static_cast<int>(pixel.y)));
    QTest::qWait(800);
    return QToolTip::isVisible() ? FromQt(QToolTip::text()) : "";
  };

  EXPECT_EQ(rest_at({50, 50}), "名称: 线\nmpLayer: 2");
  EXPECT_EQ(rest_at({50, 30}), "");
  CurrentPreferences() = {};
}

TEST_F(JourneyTest, ALayerShowsForAWhileOnlyWhatMatchesAConditionOrLiesInARegion) {
  Desktop& desktop = *desktop_;
  const auto shown = [&] {
    std::string marks;
    for (const double y : {20, 40, 60, 80}) marks += desktop_->ColorAt({50, y}) != Qt::white ? '#' : '.';
    return marks;
  };

  desktop.Click("Pipes");
  user_->texts = {"管径 >= 300", "管径 >>"};
  ASSERT_TRUE(desktop.ChooseFromMenuBar("按条件..."));
  EXPECT_EQ(shown(), "..##");
  ASSERT_TRUE(desktop.ChooseFromMenuBar("按条件..."));
  EXPECT_THAT(user_->messages, ElementsAre(HasSubstr("管径 >>")));
  EXPECT_EQ(shown(), "..##");

  ASSERT_TRUE(desktop.ChooseFromMenuBar("按区域"));
  EXPECT_THAT(FromQt(desktop.window().statusBar()->currentMessage()), HasSubstr("单击区域的角点"));
  for (const D_DOT corner : {D_DOT{5, 5}, D_DOT{95, 5}, D_DOT{95, 45}, D_DOT{5, 45}, D_DOT{5, 5}})
    desktop.ClickMap(corner);
  EXPECT_EQ(shown(), "##..");

  ASSERT_TRUE(desktop.ChooseFromMenuBar("全部显示"));
  EXPECT_EQ(shown(), "####");

  // A restriction lasts only until the project is opened again.
  desktop.ChooseFromMenuBar("按条件...");
  user_->texts = {"管径 = 100"};
  ASSERT_TRUE(desktop.ChooseFromMenuBar("按条件..."));
  EXPECT_EQ(shown(), "#...");
  user_->answers = {Answer::kYes};
  user_->files = {file_};
  ASSERT_TRUE(desktop.window().close());
  Restart();
  desktop_->Command("OpenLastProject");
  EXPECT_EQ(shown(), "####");

  user_->messages.clear();
  desktop_->Click("");
  ASSERT_TRUE(desktop_->ChooseFromMenuBar("全部显示"));
  EXPECT_THAT(user_->messages, ElementsAre("该图层不能限制显示。"));

  // What cannot be restricted is said before anything is asked: no text waits in the queue for it.
  user_->messages.clear();
  ASSERT_TRUE(desktop_->ChooseFromMenuBar("按条件..."));
  desktop_->Layer("Pipes")->put_LayerName("Plain pipes");
  DropUrls(data_.Url(data_.network), "Blocks", 1);
  desktop_->Click("Pipes");
  ASSERT_TRUE(desktop_->ChooseFromMenuBar("按条件..."));
  EXPECT_THAT(user_->messages, ElementsAre("该图层不能限制显示。", HasSubstr("管网的管线图层")));
}

TEST_F(JourneyTest, MarksArePlacedNamedRemovedAndToured) {
  ManualClock clock;
  Desktop& desktop = *desktop_;
  ASSERT_TRUE(desktop.ChooseFromMenuBar("标记..."));
  auto* const pane = desktop.window().findChild<QWidget*>("marks");
  ASSERT_TRUE(pane);
  auto* const list = pane->findChild<QListWidget*>();
  const auto press = [&](const QString& label) {
    const QList<QPushButton*> buttons = pane->findChildren<QPushButton*>();
    (*std::ranges::find(buttons, label, &QPushButton::text))->click();
    clock.Advance(1ms);
    Desktop::Settle();
  };
  const auto centre = [&] { return desktop.view().Extent().Centre(); };
  const auto names = [&] {
    std::string all;
    for (int row = 0; row < list->count(); ++row) all += FromQt(list->item(row)->text()) + ";";
    return all;
  };

  user_->texts = {"水厂", "泵站", std::nullopt, "阀门井"};
  for (const D_DOT at : {D_DOT{30, 30}, D_DOT{70, 70}, D_DOT{50, 50}, D_DOT{10, 90}}) {
    press("新建...");
    desktop.ClickMap(at);
  }
  EXPECT_EQ(names(), "水厂;泵站;阀门井;");
  EXPECT_NEAR(centre().x, 10, 0.5);

  list->setCurrentRow(2);
  press("删除");
  EXPECT_EQ(names(), "水厂;泵站;");

  press("开始漫游");
  EXPECT_NEAR(centre().y, 30, 0.5);
  press("暂停");
  clock.Advance(5s);
  Desktop::Settle();
  EXPECT_NEAR(centre().y, 30, 0.5);
  press("继续");
  EXPECT_NEAR(centre().y, 70, 0.5);
  press("停止");
  press("开始漫游");
  EXPECT_NEAR(centre().y, 30, 0.5);
  press("停止");

  press("清空");
  EXPECT_EQ(names(), "");
}

/// The names of the elements that the map shows besides its layers.
std::string Surrounds() {
  Ref<IMap> map;
  Ref<IMapSurround> surround;
  Ref<ICartoElement> element;
  std::string names;
  int16_t position = 0;
  if (!CXGetMap(CLGetGlobalQelData(), &map) || map->get_MapSurround(&surround) != S_OK) return "(none)";
  for (auto step = FIRST; surround->EnumElement(step, &element, &position) == S_OK && element; step = NEXT) {
    D_RECT bound;
    Drs_Type type{};
    element->get_Bound(&bound);
    element->GetDrsType(&type);
    names += fmt::format("{}@{:.0f},{:.0f};", static_cast<int32_t>(type), bound.Centre().x, bound.Centre().y);
    std::vector<LegendEntry> entries;
    if (const auto legend = element.As<ILegend>(); legend && legend->get_Entries(&entries) == S_OK) {
      for (const LegendEntry& entry : entries) names += fmt::format("[{} {:06X}]", entry.label, entry.color);
    }
  }
  return names;
}

TEST_F(JourneyTest, NorthArrowLegendAndScaleBarArePlacedRemovedAndSaved) {
  Desktop& desktop = *desktop_;
  const auto drag = [&](D_DOT from, D_DOT to) {
    const auto pixel = [&](D_DOT at) {
      const D_DOT in_window = desktop.view().Display()->GetTransformation()->LpToWp(at);
      return QPoint(static_cast<int>(in_window.x), static_cast<int>(in_window.y));
    };
    // The tool waits for the release inside the press.
    QTimer::singleShot(0, [&] {
      QTest::mouseMove(&desktop.view(), pixel(to));
      QTest::mouseRelease(&desktop.view(), Qt::LeftButton, {}, pixel(to));
    });
    QTest::mousePress(&desktop.view(), Qt::LeftButton, {}, pixel(from));
    Desktop::Settle();
  };
  const auto BlackIn = [&](const D_RECT& area) {
    Desktop::Settle();
    const QImage picture = desktop.view().grab().toImage();
    const auto transformation = desktop.view().Display()->GetTransformation();
    const D_DOT from = transformation->LpToWp({area.xmin, area.ymax});
    const D_DOT to = transformation->LpToWp({area.xmax, area.ymin});
    int black = 0;
    for (int y = static_cast<int>(from.y); y < to.y; ++y) {
      for (int x = static_cast<int>(from.x); x < to.x; ++x) black += picture.pixelColor(x, y) == Qt::black;
    }
    return black;
  };
  EXPECT_EQ(BlackIn({42, 42, 58, 58}), 0);

  ASSERT_TRUE(desktop.ChooseFromMenuBar("添加指北针"));
  drag({42, 42}, {58, 58});
  ASSERT_TRUE(desktop.ChooseFromMenuBar("添加比例尺"));
  drag({5, 5}, {35, 12});
  ASSERT_TRUE(desktop.ChooseFromMenuBar("添加图例"));
  drag({60, 5}, {95, 30});
  const std::string placed = Surrounds();
  // The legend lists the shown layers from the top down, each with the colour of its features.
  EXPECT_THAT(placed, MatchesRegex("2@50,50;3@20,9;1@7[78],18;\\[Pipes [0-9A-F]{6}\\]\\[Blocks 00FF00\\]"));
  EXPECT_GT(BlackIn({42, 42, 58, 58}), 0);
  EXPECT_TRUE(desktop.window().isWindowModified());

  ASSERT_TRUE(desktop.ChooseFromMenuBar("删除图饰"));
  desktop.ClickMap({20, 9});
  const std::string kept = Surrounds();
  EXPECT_THAT(kept, Not(HasSubstr("@20,9")));

  user_->answers = {Answer::kYes};
  user_->files = {file_};
  ASSERT_TRUE(desktop.window().close());
  Restart();
  desktop_->Command("OpenLastProject");
  EXPECT_EQ(Surrounds(), kept);
}

/// A server whose pictures look right at one scale only.
class OneScaleServer final : public Object<OneScaleServer, IMapServer, IAdjustZoom> {
 public:
  static constexpr double kScale = 2;

  HRESULT PutURL(std::string_view) override { return S_OK; }
  HRESULT GetURL(std::string* url) override { return Give(url, ""); }
  HRESULT Connect() override { return S_OK; }
  HRESULT Draw(IDisplay*) override { return S_OK; }
  HRESULT GetBound(double*, double*, double*, double*) override { return S_FALSE; }
  HRESULT GetInfo(std::string_view, Variant*) override { return S_FALSE; }
  HRESULT PutInfo(std::string_view, const Variant&) override { return S_FALSE; }

  HRESULT AdjustZoomScale(IUnknown* transformation, double xmin, double ymin, double xmax, double ymax,
                          bool by_mouse_wheel, bool) override {
    wheel_zooms += by_mouse_wheel;
    const auto view = As<ITransformation>(transformation);
    ViewParameters parameters = view->GetParameters();
    parameters.origin_x = (xmin + xmax) / 2 - 100 / kScale;
    parameters.origin_y = (ymin + ymax) / 2 - 100 / kScale;
    parameters.scale_x = parameters.scale_y = kScale;
    view->SetParameters(parameters);
    return S_OK;
  }

  int wheel_zooms = 0;
};

TEST_F(JourneyTest, ZoomingOverAnImageLayerTakesTheScaleItAsksFor) {
  const auto image = CreateInstance<IImageLayer>(CLSID_ImageLayer);
  ASSERT_TRUE(image);
  image->PutServer(OneScaleServer::Create().get(), "Test.OneScale");
  Ref<IMap> map;
  ASSERT_TRUE(CXGetMap(CLGetGlobalQelData(), &map));
  map->AddLayer(image.get());
  image->put_Visible(1);

  desktop_->view().GoTo({0, 0, 10, 10});
  EXPECT_EQ(desktop_->view().parameters().scale_x, OneScaleServer::kScale);
  image->put_Visible(0);
  desktop_->view().GoTo({0, 0, 10, 10});
  EXPECT_GT(desktop_->view().parameters().scale_x, OneScaleServer::kScale * 5);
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
  const auto buttons = dialog.findChildren<QPushButton*>();
  const auto save_as = std::ranges::find_if(buttons, [](QPushButton* button) { return button->text() == "另存为..."; });
  ASSERT_NE(save_as, buttons.end());
  for (const std::filesystem::path& target : {taken, std::filesystem::path(file_)}) {
    user_->files.push_back(target);
    (*save_as)->click();
  }
  EXPECT_THAT(shown, ElementsAre(file_)) << "a folder of the chosen name stays, and is not shown as if it were written";
}

/// Has `work` fill in the page of that title in the layer's property sheet, which the tree's menu opens. The sheet is
/// cancelled if it is still open afterwards.
void InPropertyPage(Desktop& desktop, std::string_view layer, const QString& title,
                    const std::function<void(QDialog&)>& work) {
  bool found_sheet = false;
  QTimer waiting;  // The menu runs first, and the sheet only once it is chosen.
  QObject::connect(&waiting, &QTimer::timeout, [&] {
    auto* const dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || found_sheet) return;
    found_sheet = true;
    auto* const titles = dialog->findChild<QTreeWidget*>();
    const QList<QTreeWidgetItem*> found = titles->findItems(title, Qt::MatchRecursive);
    if (found.size() == 1) {
      titles->setCurrentItem(found.front());
      work(*dialog);
    }
    EXPECT_EQ(found.size(), 1) << title.toStdString();
    if (dialog->isVisible()) dialog->reject();
  });
  waiting.start(10);
  desktop.Click(layer);
  ASSERT_TRUE(desktop.Choose("高级属性..."));
  EXPECT_TRUE(found_sheet);
}

/// The editor beside a label of a page in view.
template <class Editor>
Editor& EditorOf(QDialog& dialog, const QString& label) {
  for (QLabel* const name : dialog.findChildren<QLabel*>()) {
    if (name->text() == label && name->isVisibleTo(dialog.window())) {
      if (auto* const editor = qobject_cast<Editor*>(name->buddy())) return *editor;
      if (auto* const editor = name->buddy()->findChild<Editor*>()) return *editor;
    }
  }
  ADD_FAILURE() << "no editor beside " << label.toStdString();
  throw std::runtime_error("no editor");
}

QCheckBox& SwitchOf(QDialog& dialog, const QString& label) {
  for (QCheckBox* const box : dialog.findChildren<QCheckBox*>()) {
    if (box->text() == label && box->isVisibleTo(dialog.window())) return *box;
  }
  ADD_FAILURE() << "no switch " << label.toStdString();
  throw std::runtime_error("no switch");
}

TEST_F(JourneyTest, ALayersFilterNeedsASoundConditionAndIsSavedWithIt) {
  const auto filter = [&] {
    const auto kept = desktop_->Layer("Pipes").As<ILayerFilter>();
    std::string condition;
    D_RECT area;
    int16_t mode = 0, flag = 0;
    kept->GetAttCondition(&condition);
    kept->GetSpaRectCondition(&area, &mode, &flag);
    return fmt::format("{} | {} {} {} {} {} {}", condition, area.xmin, area.ymin, area.xmax, area.ymax, mode, flag);
  };
  const std::string none = filter();

  InPropertyPage(*desktop_, "Pipes", "过滤", [&](QDialog& dialog) {
    // The page says what the filter does not do.
    const QList<QLabel*> hints = dialog.findChildren<QLabel*>();
    EXPECT_TRUE(std::ranges::any_of(hints, [](QLabel* hint) { return hint->text().contains("并不按它过滤"); }));
    EditorOf<QLineEdit>(dialog, "条件(&C):").setText("管径 >>");
    SwitchOf(dialog, "只显示矩形范围内的要素(&R)").setChecked(true);
    dialog.accept();
    ASSERT_TRUE(dialog.isVisible());
    EXPECT_THAT(user_->messages, ElementsAre(HasSubstr("管径 >>")));
    EXPECT_EQ(filter(), none) << "Nothing was written.";

    EditorOf<QLineEdit>(dialog, "条件(&C):").setText("管径 >= 200");
    for (const auto& [corner, value] : {std::pair{"最小 X:", 0}, {"最小 Y:", 0}, {"最大 X:", 100}, {"最大 Y:", 70}})
      EditorOf<QDoubleSpinBox>(dialog, corner).setValue(value);
    SwitchOf(dialog, "仅完全在范围内者(&I)").setChecked(true);
    dialog.accept();
    EXPECT_FALSE(dialog.isVisible());
  });
  EXPECT_EQ(filter(), "管径 >= 200 | 0 0 100 70 0 1");

  user_->answers = {Answer::kYes};
  user_->files = {file_};
  ASSERT_TRUE(desktop_->window().close());
  Restart();
  desktop_->Command("OpenLastProject");
  EXPECT_EQ(filter(), "管径 >= 200 | 0 0 100 70 0 1");

  // A spatial filter can be moved, not taken away.
  InPropertyPage(*desktop_, "Pipes", "过滤", [&](QDialog& dialog) {
    EXPECT_EQ(EditorOf<QLineEdit>(dialog, "条件(&C):").text(), "管径 >= 200");
    EXPECT_FALSE(SwitchOf(dialog, "只显示矩形范围内的要素(&R)").isEnabled());
    EditorOf<QLineEdit>(dialog, "条件(&C):").clear();
    EditorOf<QDoubleSpinBox>(dialog, "最小 Y:").setValue(50);
    EditorOf<QDoubleSpinBox>(dialog, "最大 Y:").setValue(100);
    dialog.accept();
  });
  EXPECT_EQ(filter(), " | 0 50 100 100 0 1");
}

TEST_F(JourneyTest, AFeatureLayerShowsNotesOfAFieldAndTakesADisplayMode) {
  desktop_->Command("AppendItem", "", data_.Url(data_.features));
  const Ref<IFeatureLayer> layer = desktop_->Layer("Features").As<IFeatureLayer>();
  ASSERT_TRUE(layer);

  InPropertyPage(*desktop_, "Features", "动态注记", [&](QDialog& dialog) {
    EditorOf<QComboBox>(dialog, "显示方式(&D):").setCurrentText("显示符号");
    SwitchOf(dialog, "显示动态注记(&E)").setChecked(true);
    EditorOf<QComboBox>(dialog, "注记字段(&F):").setEditText("");
    dialog.accept();
    ASSERT_TRUE(dialog.isVisible());
    EXPECT_THAT(user_->messages, ElementsAre("请选择注记字段。"));

    EXPECT_EQ(EditorOf<QComboBox>(dialog, "注记字段(&F):").findText("名称"), 0) << "The fields are offered.";
    EditorOf<QComboBox>(dialog, "注记字段(&F):").setEditText("名称");
    EditorOf<QDoubleSpinBox>(dialog, "字高(&H):").setValue(12);
    dialog.accept();
  });
  const auto note = [&] {
    std::string field;
    int16_t mode = 0, size = 0;
    int32_t font = 0, colour = 0, on = 0;
    layer->get_DynamicNote(&on);
    layer->GetDynNoteInfo(&field, &mode, &font, &size, &colour);
    return fmt::format("{} {} {}", on, field, size);
  };
  EXPECT_EQ(note(), "1 名称 12");
  int32_t mode = 0, symbols = 0;
  layer.As<IFeatureLayerOperations>()->get_DisplayMode(&mode);
  layer->get_DispSymbolFlag(&symbols);
  EXPECT_EQ(mode, 1);
  EXPECT_EQ(symbols, 1) << "A display mode switches the symbols on.";

  desktop_->Command("SaveProjectAs", file_);
  desktop_->Command("CloseProject");
  desktop_->Command("OpenProject", file_);
  const Ref<IFeatureLayer> reopened = desktop_->Layer("Features").As<IFeatureLayer>();
  std::string field;
  int16_t kept_mode = 0, size = 0;
  int32_t font = 0, colour = 0, on = 0;
  reopened->get_DynamicNote(&on);
  reopened->GetDynNoteInfo(&field, &kept_mode, &font, &size, &colour);
  EXPECT_EQ(fmt::format("{} {} {}", on, field, size), "1 名称 12");
}

TEST_F(JourneyTest, ALayersLoginChangesWithoutItsPasswordEverShowingOrBeingSaved) {
  constexpr char kPassword[] = "open-sesame";
  const Ref<IMapLayer> layer = desktop_->Layer("Pipes");
  const auto login = [&] {
    std::string server, name, password;
    int32_t database = 0, cls = 0;
    As<ILayerLogin>(layer.get())->GetGDBLogInfo(&server, &database, &name, &password, &cls);
    return std::tuple{server, database, name, password, cls};
  };
  const auto [server, database, name, password, cls] = login();

  InPropertyPage(*desktop_, "Pipes", "数据连接", [&](QDialog& dialog) {
    EXPECT_EQ(EditorOf<QLineEdit>(dialog, "数据服务器(&S):").text(), ToQt(server));
    EditorOf<QLineEdit>(dialog, "数据服务器(&S):").clear();
    dialog.accept();
    ASSERT_TRUE(dialog.isVisible());
    EXPECT_THAT(user_->messages, ElementsAre("请填写数据服务器。"));

    EditorOf<QLineEdit>(dialog, "数据服务器(&S):").setText(ToQt(server));
    EditorOf<QLineEdit>(dialog, "用户名(&U):").setText("anna");
    QLineEdit& typed = EditorOf<QLineEdit>(dialog, "新密码(&P):");
    EXPECT_EQ(typed.echoMode(), QLineEdit::Password);
    typed.setText(kPassword);
    dialog.accept();
  });
  EXPECT_EQ(login(), std::tuple(server, database, std::string("anna"), std::string(kPassword), cls));
  EXPECT_NE(desktop_->ColorAt({50, 20}), Qt::white) << "The open layer still draws.";

  desktop_->Command("SaveProjectAs", file_);
  EXPECT_THAT(ReadFile(file_).value_or(""), Not(HasSubstr(kPassword)));
  desktop_->Command("CloseProject");
  desktop_->Command("OpenProject", file_);
  InPropertyPage(*desktop_, "Pipes", "数据连接", [&](QDialog& dialog) {
    EXPECT_EQ(EditorOf<QLineEdit>(dialog, "用户名(&U):").text(), "anna");
    for (const QLineEdit* const editor : dialog.findChildren<QLineEdit*>()) {
      EXPECT_THAT(FromQt(editor->text()), Not(HasSubstr(kPassword)));
    }
  });
}

TEST_F(JourneyTest, TheWheelOverAnImageLayerWritesItsOwnZoomBackAndDrawsOnce) {
  ManualClock clock;
  const auto server = OneScaleServer::Create();
  const auto image = CreateInstance<IImageLayer>(CLSID_ImageLayer);
  image->PutServer(server.get(), "Test.OneScale");
  Ref<IMap> map;
  ASSERT_TRUE(CXGetMap(CLGetGlobalQelData(), &map));
  map->AddLayer(image.get());
  image->put_Visible(1);
  MapView& view = desktop_->view();
  Desktop::Settle();
  const double before = view.parameters().scale_x;
  int drawings = 0;
  QObject::connect(&view, &MapView::MapDrawn, [&] { ++drawings; });

  for (int notch = 0; notch < 2; ++notch) {
    QWheelEvent wheel({200, 150}, {200, 150}, {}, {0, 120}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&view, &wheel);
  }
  EXPECT_EQ(server->wheel_zooms, 0);
  clock.Advance(500ms);
  Desktop::Settle();
  EXPECT_EQ(server->wheel_zooms, 0);
  EXPECT_DOUBLE_EQ(view.parameters().scale_x, before * 1.15 * 1.15);
  EXPECT_EQ(drawings, 1);
}

/// The layer numbers that a layer lists, as "number" or "number-" for one switched off.
std::string NumbersOf(IMapLayer& layer) {
  std::string listed;
  for (const LayerNumber& number : LayerNumbers(layer).List())
    listed += fmt::format("{}{} ", number.number, number.on ? "" : "-");
  return listed;
}

TEST_F(JourneyTest, LayerNumbersOfOlderDataAreSwitchedChosenAndReplaced) {
  Desktop& desktop = *desktop_;
  const Ref<IMapLayer> pipes = desktop.Layer("Pipes");
  desktop.Click("Pipes");
  user_->texts = {"x", "5"};
  ASSERT_TRUE(desktop.ChooseFromMenuBar("当前图层号..."));
  EXPECT_THAT(user_->messages, ElementsAre("无法识别图层号: x"));
  ASSERT_TRUE(desktop.ChooseFromMenuBar("当前图层号..."));
  int32_t current = 0;
  pipes.As<IDataLayer>()->GetCurLayerNo(&current);
  EXPECT_EQ(current, 5);

  user_->texts = {"2 7"};
  ASSERT_TRUE(desktop.ChooseFromMenuBar("替换图层号..."));
  EXPECT_EQ(NumbersOf(*pipes), "1 3 7 ");

  // Only what is selected gets the number, and nothing when nothing is.
  user_->messages.clear();
  user_->texts = {"9"};
  ASSERT_TRUE(desktop.ChooseFromMenuBar("修改选中要素的图层号..."));
  EXPECT_THAT(user_->messages, ElementsAre("该图层没有选中的要素。"));
  desktop.ClickState("Pipes");
  ASSERT_TRUE(desktop.ChooseFromMenuBar("点选"));
  desktop.ClickMap({70, 20});
  user_->texts = {"9"};
  ASSERT_TRUE(desktop.ChooseFromMenuBar("修改选中要素的图层号..."));
  EXPECT_EQ(NumbersOf(*pipes), "1 3 7 9 ");
}

TEST_F(JourneyTest, ElementsWhoseLayerNumbersAreAllOffCannotBeSelected) {
  Desktop& desktop = *desktop_;
  desktop.ClickState("Pipes");
  desktop.Click("Pipes");
  ASSERT_TRUE(desktop.ChooseFromMenuBar("全部关闭"));
  EXPECT_EQ(NumbersOf(*desktop.Layer("Pipes")), "1- 2- 3- ");
  EXPECT_THAT(FromQt(desktop.window().statusBar()->currentMessage()), HasSubstr("仍然显示"))
      << "A layer drawn by its themes still shows what is switched off, and the window says so.";
  ASSERT_TRUE(desktop.ChooseFromMenuBar("点选"));
  desktop.ClickMap({70, 20});
  EXPECT_NE(desktop.ColorAt({70, 20}), kHighlight);
  ASSERT_TRUE(desktop.ChooseFromMenuBar("全部打开"));
  desktop.ClickMap({70, 20});
  EXPECT_EQ(desktop.ColorAt({70, 20}), kHighlight);

  // An older-format file answers through its children; an item without layer numbers greys the menu.
  const OlderFiles files(data_);
  desktop.Command("AppendItem", "", UrlOfFile(files.lines));
  desktop.Click("pipes.wl");
  ASSERT_TRUE(desktop.ChooseFromMenuBar("全部关闭"));
  EXPECT_EQ(NumbersOf(*desktop.Layer("pipes.wl")), "1- 2- 3- ");
  desktop.Click("");
  for (QMenu* menu : desktop.window().menuBar()->findChildren<QMenu*>()) {
    if (menu->title() == "图层号") emit menu->aboutToShow();
  }
  EXPECT_FALSE(desktop.ChooseFromMenuBar("全部关闭"));
}

int32_t ClassIdOf(IMapLayer& layer) {
  int32_t class_id = 0;
  As<ILayerLogin>(&layer)->GetGDBLogInfo(nullptr, nullptr, nullptr, nullptr, &class_id);
  return class_id;
}

TEST_F(JourneyTest, OlderDataUnderAnyNameIsAddedAsLayersAndItsEditsAreSavedIntoItsFile) {
  const std::filesystem::path folder = SiteFolder() / "older";
  const std::filesystem::path lines = folder / "pipes.dat";
  const std::filesystem::path backup = folder / "valves.bak";
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(LegacyContent::Of(data_.pipes)->Write(lines));
  ASSERT_TRUE(Backup(data_.valves, backup));

  // 追加图层 takes what a layer opens; the desktop's own 数据 menu reads older data under any name.
  desktop_->Command("AppendItem", "", UrlOfFile(lines) + ";" + UrlOfFile(backup));
  EXPECT_THAT(user_->messages, ElementsAre(HasSubstr("pipes.dat\nfile://" + backup.string())));
  user_->messages.clear();
  user_->files = {lines, backup};
  ASSERT_TRUE(desktop_->ChooseFromMenuBar("追加旧格式数据..."));
  ASSERT_TRUE(desktop_->ChooseFromMenuBar("追加旧格式数据..."));
  EXPECT_THAT(desktop_->Outline(), HasSubstr("pipes.dat (子类型 1, 子类型 2, 子类型 3), valves.bak"));
  EXPECT_THAT(user_->messages, IsEmpty());

  // A file that cannot be read is refused with the reason, as a GeoPackage is.
  const std::string bytes = ReadFile(lines).value();
  ReplaceFile(folder / "cut.dat", bytes.substr(0, bytes.size() / 2));
  user_->files = {folder / "cut.dat"};
  ASSERT_TRUE(desktop_->ChooseFromMenuBar("追加旧格式数据..."));
  ASSERT_THAT(user_->messages, SizeIs(1));
  EXPECT_THAT(user_->messages[0],
              AllOf(HasSubstr("cut.dat"), HasSubstr("作为数据文件读取时: "), Not(EndsWith("作为数据文件读取时: "))));
  user_->messages.clear();
  desktop_->Click("pipes.dat");
  user_->texts = {"2 7"};
  ASSERT_TRUE(desktop_->ChooseFromMenuBar("替换图层号..."));
  const int32_t class_before = ClassIdOf(*desktop_->Layer("pipes.dat"));

  user_->answers = {Answer::kYes};
  user_->files = {file_};
  ASSERT_TRUE(desktop_->window().close());
  EXPECT_FALSE(std::filesystem::exists(lines.string() + "~"));
  EXPECT_THAT(user_->messages, ElementsAre("工程已修改，是否保存？"));

  // Opened again, the layers read their files anew: the edit is in the file.
  Restart();
  desktop_->Command("OpenLastProject");
  EXPECT_NE(ClassIdOf(*desktop_->Layer("pipes.dat")), class_before);
  EXPECT_EQ(NumbersOf(*desktop_->Layer("pipes.dat")), "1 3 7 ");
  EXPECT_EQ(NumbersOf(*desktop_->Layer("valves.bak")), "1 2 ");
  EXPECT_FALSE(desktop_->window().isWindowModified());
}

}  // namespace
}  // namespace lumbra
