/*
 * Picks, spans and identifies pipes on the map through the menus and reads the selection back from
 * the colours on the screen. The tests choose a tool first and click or drag afterwards, since the
 * chosen tool decides what the mouse does. Points are given in map units, and the fixture brings
 * the square from 0 to 100 into view so that they lie within the window.
 */
#include <QCheckBox>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include "platform/framework/preferences.h"
#include "platform/os/site.h"
#include "suite/project/project_library.h"
#include "suite/shell/shell_calls.h"
#include "suite/shell/view/map_selector.h"
#include "tests/suite/shell/dialog_fixture.h"

namespace lumbra {
namespace {

class SelectionTest : public DialogTest {
 protected:
  SelectionTest() {
    Command("SetItemEditable", "Pipes");
    CLGoToRect({0, 0, 100, 100});
  }

  /// Which of the four pipes the map shows highlighted.
  std::string Highlighted() {
    std::string marks;
    // Samples one point on each pipe from the first to the fourth. With only the second selected
    // the result is ".#..".
    for (const double y : {20, 40, 60, 80}) marks += desktop_.ColorAt({50, y}) == QColor(0, 200, 255) ? '#' : '.';
    return marks;
  }

  /// Drags a rectangle on the map, as a user spans one.
  void Span(D_DOT from, D_DOT to) {
    MapView& view = desktop_.view();
    const auto pixel = [&](D_DOT point) {
      const D_DOT at = view.Display()->GetTransformation()->LpToWp(point);
      return QPoint(static_cast<int>(at.x), static_cast<int>(at.y));
    };
    // Scheduled before the press, so the release arrives even if the press is handled in an event
    // loop that waits for it. Otherwise Settle delivers it.
    QTimer::singleShot(0, [&view, released = pixel(to)] { QTest::mouseRelease(&view, Qt::LeftButton, {}, released); });
    QTest::mousePress(&view, Qt::LeftButton, {}, pixel(from));
    Desktop::Settle();
  }
};

// With its layer numbers off a layer refuses to select, and keeps the records of its last select after the map emptied
// its selection.
TEST_F(SelectionTest, ASelectionThatWasEmptiedIsHighlightedNoMore) {
  ASSERT_TRUE(desktop_.ChooseFromMenuBar("点选"));
  desktop_.ClickMap({50, 40});
  ASSERT_EQ(Highlighted(), ".#..");
  desktop_.Click("Pipes");
  ASSERT_TRUE(desktop_.ChooseFromMenuBar("全部关闭"));
  ASSERT_TRUE(desktop_.ChooseFromMenuBar("框选"));
  // The box lies between the pipes at 40 and 60 and touches neither.
  Span({45, 45}, {55, 55});
  EXPECT_EQ(Highlighted(), "....");
  ASSERT_TRUE(desktop_.ChooseFromMenuBar("重绘"));
  EXPECT_EQ(Highlighted(), "....");
}

TEST_F(SelectionTest, IdentifyingListsWhatItHitsAndKeepsTheSelection) {
  ASSERT_TRUE(desktop_.ChooseFromMenuBar("点选"));
  desktop_.ClickMap({50, 40});
  ASSERT_TRUE(desktop_.ChooseFromMenuBar("识别"));
  const auto identified = [&](D_DOT at) {
    desktop_.ClickMap(at);
    const auto* const pane = desktop_.window().findChild<QTreeWidget*>("identify");
    const QTreeWidgetItem* const first = pane ? pane->topLevelItem(0) : nullptr;
    // A hit has its records as children, and the first one's text is returned. An item without
    // children is a notice, returned as it stands.
    return !first ? "" : first->childCount() ? FromQt(first->child(0)->text(0)) : FromQt(first->text(0));
  };

  EXPECT_EQ(identified({50, 80}), "4");
  EXPECT_EQ(Highlighted(), ".#..");
  EXPECT_EQ(identified({50, 50}), "未选中任何记录");
  EXPECT_EQ(Highlighted(), ".#..");
  // The layer itself still holds record 2, the pipe clicked at first, and not the identified
  // record 4.
  EXPECT_THAT(MapSelector::SelectedIn(*desktop_.Layer("Pipes").As<ILayerSelection>()),
              testing::Optional(testing::ElementsAre(2)));
}

TEST_F(SelectionTest, PicksLeaveTheProjectUnchanged) {
  // Saving clears the mark of change, so a project that is dirty later can only have become so
  // through the pick.
  desktop_.Command("SaveProjectAs", (ProjectFolder() / "water.qelproj").string());
  ASSERT_FALSE(CXIsDirty(CLGetGlobalQelData()));
  ASSERT_TRUE(desktop_.ChooseFromMenuBar("点选"));
  desktop_.ClickMap({50, 40});
  ASSERT_EQ(Highlighted(), ".#..");
  EXPECT_FALSE(CXIsDirty(CLGetGlobalQelData()));
}

TEST_F(SelectionTest, TipFieldsAreRefusedForALayerThatShowsNoTips) {
  desktop_.Click("Pipes");
  user_.texts = {"管径"};
  ASSERT_TRUE(desktop_.ChooseFromMenuBar("提示字段..."));
  EXPECT_THAT(user_.messages, testing::ElementsAre(testing::HasSubstr("不显示提示")));
  EXPECT_THAT(CurrentPreferences().tooltip_fields, testing::IsEmpty());
  // Returns to the defaults for whatever runs next. A failing EXPECT does not leave the test, so
  // this is still reached after one.
  CurrentPreferences() = {};
}

}  // namespace
}  // namespace lumbra
