/*
 * Places legends, north arrows and marks and checks by pixels where they show. Surrounds are
 * placed in window pixels and must stay put while the map moves, whereas marks are placed in map
 * units. Settle runs before the window is grabbed, so pending drawing is finished first. The last
 * fixture adds the panel of marks, where a button starts a mark and the next click on the map
 * places it.
 */
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>

#include "lumbra/document/map/map_interfaces.h"
#include "lumbra/document/surround/surround_interfaces.h"
#include "platform/framework/carto/carto_element.h"
#include "platform/os/site.h"
#include "suite/elements/legend.h"
#include "suite/elements/pin_mark.h"
#include "suite/project/project_library.h"
#include "suite/shell/shell_calls.h"
#include "suite/shell/view/map_surrounds.h"
#include "suite/shell/view/marks_panel.h"
#include "tests/suite/shell/dialog_fixture.h"

namespace lumbra {
namespace {

class SurroundsTest : public DialogTest {
 protected:
  SurroundsTest() { CLGoToRect({0, 0, 100, 100}); }

  static Ref<IMap> Map() {
    Ref<IMap> map;
    CXGetMap(CLGetGlobalQelData(), &map);
    return map;
  }

  /// What the window shows in a rectangle of its own.
  QImage WindowPart(const D_RECT& area) {
    Desktop::Settle();
    // A QRect made from two corners includes both of them, while xmax and ymax are meant to lie
    // outside. From 20 to 220 this gives 200 columns, not 201.
    return desktop_.view().grab().toImage().copy(
        QRect(QPoint(static_cast<int>(area.xmin), static_cast<int>(area.ymin)),
              QPoint(static_cast<int>(area.xmax) - 1, static_cast<int>(area.ymax) - 1)));
  }

  /// Where the window shows dark pixels in a rectangle of its own, as rows of '#' and '.'.
  std::string InkIn(const D_RECT& area) {
    const QImage part = WindowPart(area);
    std::string ink;
    for (int y = 0; y < part.height(); ++y) {
      // Reduces the picture to dark and light, so two of them compare as text and a difference can
      // be read in the failure message.
      for (int x = 0; x < part.width(); ++x) ink += part.pixelColor(x, y).lightness() < 100 ? '#' : '.';
      ink += '\n';
    }
    return ink;
  }
};

TEST_F(SurroundsTest, KeepTheirPlaceAndSizeWhileTheMapPansAndZooms) {
  constexpr D_RECT kLegend{20, 20, 220, 180};
  constexpr D_RECT kArrow{300, 20, 360, 100};
  ASSERT_TRUE(PlaceSurround(*Map(), SurroundKind::kLegend, kLegend));
  ASSERT_TRUE(PlaceSurround(*Map(), SurroundKind::kNorthArrow, kArrow));
  MapView& view = desktop_.view();
  view.Invalidate();
  const std::string legend = InkIn(kLegend);
  const std::string arrow = InkIn(kArrow);
  // Without any ink the comparisons below would pass for empty pictures.
  ASSERT_NE(legend.find('#'), std::string::npos);
  ASSERT_NE(arrow.find('#'), std::string::npos);

  for (const double factor : {6.0, 0.05}) {
    view.Zoom(factor);
    EXPECT_EQ(InkIn(kLegend), legend) << factor;
    EXPECT_EQ(InkIn(kArrow), arrow) << factor;
  }
  // This range lies far away from the data, so the surrounds must show without the map's help.
  view.GoTo({500, 500, 600, 600});
  EXPECT_EQ(InkIn(kLegend), legend) << "panned";
  EXPECT_EQ(InkIn(kArrow), arrow) << "panned";

  // A window too small for it shows it from its upper edge.
  view.setFixedHeight(150);
  view.Invalidate();
  const size_t row = 201;  // With its line feed.
  // The legend is meant for the rows 20 to 180 and the window has only 150. It then starts at row
  // 0, so the window shows the first 150 rows of the earlier picture, which are 150 * 201
  // characters.
  EXPECT_EQ(InkIn({20, 0, 220, 150}), legend.substr(0, 150 * row));
}

TEST_F(SurroundsTest, TheLegendShowsAWhiteLineOnItsPanel) {
  ASSERT_TRUE(PlaceSurround(*Map(), SurroundKind::kLegend, {20, 20, 220, 180}));
  Ref<IMapSurround> surround;
  Ref<ICartoElement> legend;
  int16_t position = 0;
  Map()->get_MapSurround(&surround);
  surround->EnumElement(FIRST, &legend, &position);
  // Replaces the entries by a single white line, which would vanish on a white panel if it were
  // drawn alone.
  legend.As<ILegend>()->put_Entries({{"道路", LegendEntry::Swatch::kLine, RGB(255, 255, 255)}});
  desktop_.view().Invalidate();

  // The swatch lies below the heading, at the left of the panel.
  const QImage swatch = WindowPart({30, 50, 50, 68});
  int marked = 0;
  // Walks down the middle column of the swatch. One pixel that is not white is enough to show that
  // the line is set off from the panel.
  for (int y = 0; y < swatch.height(); ++y) marked += swatch.pixelColor(swatch.width() / 2, y) != Qt::white;
  EXPECT_GT(marked, 0);
}

using testing::HasSubstr;

class MarksTest : public SurroundsTest {
 protected:
  // The panel has to be shown first, for the pane looked up by its name exists only then.
  MarksTest() {
    ShowMarksPanel(desktop_.view());
    pane_ = desktop_.window().findChild<QWidget*>("marks");
  }

  void Press(const QString& label) {
    const QList<QPushButton*> buttons = pane_->findChildren<QPushButton*>();
    (*std::ranges::find(buttons, label, &QPushButton::text))->click();
    Desktop::Settle();
  }
  int Listed() { return pane_->findChild<QListWidget*>()->count(); }

  QWidget* pane_ = nullptr;
  Ref<IMarkSurround> marks_;
};

TEST_F(MarksTest, ANewMarkGoesWhereTheClickWasAndTheViewStays) {
  // The answer has to wait here before the button is pressed, because the press asks for the name
  // at once.
  user_.texts = {"水厂"};
  Press("新建...");
  EXPECT_THAT(FromQt(desktop_.window().statusBar()->currentMessage()), HasSubstr("点击"));
  // Taken before the click, so a view that moves while the mark is placed is noticed.
  const D_RECT before = desktop_.view().Extent();
  desktop_.ClickMap({30, 70});

  EXPECT_EQ(desktop_.view().Extent().Centre(), before.Centre());
  Ref<IMarkElement> mark;
  Map().As<IMapMark>()->get_MarkSurround(&marks_);
  ASSERT_EQ(marks_->get_element(1, &mark), S_OK);
  D_RECT envelope;
  mark->get_DispEnvelope(&envelope);
  EXPECT_NEAR(envelope.Centre().x, 30, 0.5);
  EXPECT_NEAR(envelope.Centre().y, 70, 0.5);
  // The mark remembers a range as wide as the view was, centred on the clicked point and not on
  // the middle of the view.
  EXPECT_NEAR(envelope.Width(), before.Width(), 0.5);
}

TEST_F(MarksTest, ThePanelListsOnlyTheCurrentProjectsMarks) {
  user_.texts = {"水厂"};
  Press("新建...");
  desktop_.ClickMap({30, 70});
  ASSERT_EQ(Listed(), 1);
  const std::string file = ProjectFolder() / "water.qelproj";
  desktop_.Command("SaveProjectAs", file);

  // Closing, creating and opening are checked one after the other, since each of them has to
  // refresh the list.
  desktop_.Command("CloseProject");
  EXPECT_EQ(Listed(), 0);
  desktop_.Command("CreateProject", (ProjectFolder() / "new.qelproj").string());
  EXPECT_EQ(Listed(), 0);
  user_.answers = {Answer::kNo};
  desktop_.Command("OpenProject", file);
  EXPECT_EQ(Listed(), 1);
}

// Without any data that opens, the project has no range of its own, and opens where it was left.
TEST_F(SurroundsTest, AreShownWhereTheyWereLeftWhenNoLayerHasData) {
  // PlaceSurround wants window pixels, so the map range is converted with the present view. The
  // arrow is found there again only if the project reopens with the same view.
  const D_RECT arrow = WindowRectOf(*desktop_.view().Display(), {35, 35, 65, 65});
  ASSERT_TRUE(PlaceSurround(*Map(), SurroundKind::kNorthArrow, arrow));
  Ref<IMarkSurround> marks;
  Map().As<IMapMark>()->get_MarkSurround(&marks);
  const Ref<CPinMark> mark = CPinMark::Create();
  mark->put_DispEnvelope({5, 75, 25, 95});
  ASSERT_EQ(marks->AddElement(mark.get()), S_OK);
  const std::string file = ProjectFolder() / "water.qelproj";
  desktop_.Command("SaveProjectAs", file);
  desktop_.Command("CloseProject");
  // Takes the data away between closing and opening, so no layer can supply a range when the
  // project comes back.
  ASSERT_TRUE(data_.server.DetachDB("City"));

  desktop_.Command("OpenProject", file);
  EXPECT_GT(desktop_.CountIn({35, 35, 65, 65}, Qt::black), 0) << "the north arrow";
  // Looks at the inner part of the mark's envelope, which spans 5 to 25 and 75 to 95 and has its
  // middle at (15, 85).
  EXPECT_GT(desktop_.CountIn({10, 80, 20, 90}, QColor(214, 48, 49)), 0) << "the mark";
}

}  // namespace
}  // namespace lumbra
