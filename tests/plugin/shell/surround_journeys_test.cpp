/*
 * Follows two features of the map through the menu bar: named marks with a tour, and the north
 * arrow, scale bar and legend. The marks test moves a manual clock and reads the list and the
 * centre of the view. The other drags boxes on the map, turns the placed elements into one line of
 * text and compares that line after deleting, saving and restarting.
 */
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "lumbra/document/interfaces/group_layer.h"
#include "lumbra/document/map/map_interfaces.h"
#include "lumbra/document/surround/surround_interfaces.h"
#include "platform/framework/carto/carto_element.h"
#include "suite/elements/legend.h"
#include "suite/project/project_library.h"
#include "tests/plugin/shell/journey_fixture.h"
#include "tests/support/manual_clock.h"

namespace lumbra {
namespace {

using namespace std::chrono_literals;
using namespace testing;

TEST_F(JourneyTest, MarksArePlacedNamedRemovedAndToured) {
  // Time stands still unless a step advances it, so the tour cannot move on between two checks.
  ManualClock clock;
  Desktop& desktop = *desktop_;
  ASSERT_TRUE(desktop.ChooseFromMenuBar("标记..."));
  auto* const pane = desktop.window().findChild<QWidget*>("marks");
  ASSERT_TRUE(pane);
  auto* const list = pane->findChild<QListWidget*>();
  const auto press = [&](const QString& label) {
    const QList<QPushButton*> buttons = pane->findChildren<QPushButton*>();
    (*std::ranges::find(buttons, label, &QPushButton::text))->click();
    // Lets work that is due at once run before the events are settled; it is far too short for a
    // stop of the tour to pass.
    clock.Advance(1ms);
    Desktop::Settle();
  };
  const auto centre = [&] { return desktop.view().Extent().Centre(); };
  const auto names = [&] {
    std::string all;
    for (int row = 0; row < list->count(); ++row) all += FromQt(list->item(row)->text()) + ";";
    return all;
  };

  // One entry for each of the four clicks. The missing third one stands for a cancelled prompt, so
  // the click at 50, 50 leaves no mark and three names remain.
  user_->texts = {"水厂", "泵站", std::nullopt, "阀门井"};
  for (const D_DOT at : {D_DOT{30, 30}, D_DOT{70, 70}, D_DOT{50, 50}, D_DOT{10, 90}}) {
    press("新建...");
    desktop.ClickMap(at);
  }
  EXPECT_EQ(names(), "水厂;泵站;阀门井;");
  EXPECT_NEAR(centre().x, 50, 0.5) << "Placing marks leaves the view where it was.";

  list->setCurrentRow(2);
  press("删除");
  EXPECT_EQ(names(), "水厂;泵站;");

  press("开始漫游");
  EXPECT_NEAR(centre().y, 30, 0.5);
  press("暂停");
  // Five seconds pass while paused and the view stays on the first mark. Resuming goes to the
  // second mark at once, while starting after a stop begins with the first again.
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

/// The names of the elements that the map shows besides its layers, and where on the map the view shows them.
std::string Surrounds(MapView& view) {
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
    // Elements keep their bounds in window coordinates. The centre is turned into map coordinates
    // so that it can be compared with the box that was dragged.
    const D_DOT centre = view.Display()->GetTransformation()->WpToLp(bound.Centre());
    names += fmt::format("{}@{:.0f},{:.0f};", static_cast<int32_t>(type), centre.x, centre.y);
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
      // Cutting off the fraction moves a corner by less than a pixel to the left and up, which the
      // expected centres below have to allow for.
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

  // No black before the arrow is placed, so black in this box afterwards comes from the arrow.
  EXPECT_EQ(desktop.CountIn({42, 42, 58, 58}, Qt::black), 0);

  ASSERT_TRUE(desktop.ChooseFromMenuBar("添加指北针"));
  drag({42, 42}, {58, 58});
  ASSERT_TRUE(desktop.ChooseFromMenuBar("添加比例尺"));
  drag({5, 5}, {35, 12});
  ASSERT_TRUE(desktop.ChooseFromMenuBar("添加图例"));
  drag({60, 5}, {95, 30});
  const std::string placed = Surrounds(desktop.view());
  // The legend lists the shown layers from the top down, each with the colour of its features.
  EXPECT_THAT(placed, MatchesRegex("2@50,50;3@20,9;1@7[78],18;\\[Pipes [0-9A-F]{6}\\]\\[Blocks 00FF00\\]"));
  EXPECT_GT(desktop.CountIn({42, 42, 58, 58}, Qt::black), 0);
  EXPECT_TRUE(desktop.window().isWindowModified());

  ASSERT_TRUE(desktop.ChooseFromMenuBar("删除图饰"));
  desktop.ClickMap({20, 9});
  const std::string kept = Surrounds(desktop.view());
  EXPECT_THAT(kept, Not(HasSubstr("@20,9")));

  // Closing asks whether to save, and then for a file. After the restart the map is read through
  // desktop_, not through the reference taken at the start.
  user_->answers = {Answer::kYes};
  user_->files = {file_};
  ASSERT_TRUE(desktop.window().close());
  Restart();
  desktop_->Command("OpenLastProject");
  EXPECT_EQ(Surrounds(desktop_->view()), kept);
}

}  // namespace
}  // namespace lumbra
