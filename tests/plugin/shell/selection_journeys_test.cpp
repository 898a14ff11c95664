#include <QStatusBar>
#include <QTimer>
#include <QToolTip>
#include <QTreeWidget>

#include "lumbra/document/map/map_interfaces.h"
#include "platform/framework/preferences.h"
#include "suite/project/project_library.h"
#include "suite/shell/view/map_selector.h"
#include "tests/plugin/shell/journey_fixture.h"

namespace lumbra {
namespace {

using namespace testing;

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
  EXPECT_EQ(highlighted(), "..##") << "Identifying keeps the selection.";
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
  ASSERT_TRUE(desktop.ChooseFromMenuBar("点选"));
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

// Esc is also the key of 漫游, which ends the tool while its rectangle is still being spanned, by a click or a drag.
TEST_F(JourneyTest, ARectangleToolThatEscEndsMidPickSelectsNothing) {
  desktop_->ClickState("Pipes");
  MapView& view = desktop_->view();
  const auto pixel = [&](D_DOT point) {
    const D_DOT at = view.Display()->GetTransformation()->LpToWp(point);
    return QPoint(static_cast<int>(at.x), static_cast<int>(at.y));
  };

  for (const D_DOT released_at : {D_DOT{40, 40}, D_DOT{95, 95}}) {
    ASSERT_TRUE(desktop_->ChooseFromMenuBar("框选"));
    QTimer::singleShot(0, [&] {
      QTest::keyClick(&desktop_->window(), Qt::Key_Escape);
      QTest::mouseRelease(&view, Qt::LeftButton, {}, pixel(released_at));
    });
    QTest::mousePress(&view, Qt::LeftButton, {}, pixel({40, 40}));
    Desktop::Settle();
    EXPECT_EQ(SelectedLayers(), 0);
  }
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

}  // namespace
}  // namespace lumbra
