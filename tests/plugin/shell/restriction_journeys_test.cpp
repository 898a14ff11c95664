#include <QMenuBar>
#include <QStatusBar>

#include "lumbra/document/interfaces/data_layer.h"
#include "tests/plugin/shell/journey_fixture.h"
#include "tests/support/older_files.h"

namespace lumbra {
namespace {

using namespace testing;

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

}  // namespace
}  // namespace lumbra
