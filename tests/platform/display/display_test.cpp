/*
 * Draws the classes of a sample city through a display onto a canvas and reads single pixels and
 * amounts of ink back, both looked up in map coordinates. Filters, limits, options, highlight and
 * transparency are set on the display before DrawClass or DrawSet, and several tests draw a second
 * time to show how long a setting lasts. Drawings add up on the canvas until it is cleared.
 */
#include <gtest/gtest.h>

#include "platform/display/custom_render.h"
#include "platform/display/driver/kernel_driver.h"
#include "platform/geometry/spatial_reference.h"
#include "platform/object/object.h"
#include "tests/support/canvas.h"
#include "tests/support/sample_database.h"

namespace lumbra {
namespace {

class DisplayTest : public testing::Test {
 protected:
  void SetOption(std::string_view name, const Variant& value) {
    As<IDisplayOptionSet>(display)->SetOption(name, value);
  }

  /// Which of the four pipes show, from the lowest: "1010".
  std::string Pipes() const {
    std::string shown;
    // Ink of whatever colour counts, so replaced symbols are seen too, but so are leftovers of an
    // earlier drawing.
    for (const double y : {20, 40, 60, 80}) shown += canvas.At(30, y) != kWhite ? '1' : '0';
    return shown;
  }

  SampleDatabase city;
  Canvas canvas;
  IDisplay* display = canvas.display();
};

TEST_F(DisplayTest, DrawsEveryKindOfClassWhereTheTransformationSays) {
  // 50 units on 200 pixels, from a corner off the origin, so that a wrong scale or a wrong offset
  // moves the colours.
  Canvas view({5, 15, 55, 65}, 200, 200);
  for (CObjectSpace* cls : std::initializer_list<CObjectSpace*>{&city.blocks, &city.pipes, &city.valves, &city.names}) {
    EXPECT_EQ(view.display()->DrawClass(cls), kDrawDone);
  }
  EXPECT_EQ(view.At(30, 30), kGreen);
  EXPECT_EQ(view.At(45, 20), kBlue);
  EXPECT_EQ(view.At(51.5, 40), kRed);
  EXPECT_EQ(view.At(45, 30), kWhite);
  EXPECT_GT(view.InkIn({10, 50, 34, 58}), 300);
  EXPECT_EQ(view.InkIn({35, 45, 55, 58}), 0);

  display->DrawClass(&city.features);
  EXPECT_EQ(canvas.At(20, 20), kRed);
  EXPECT_EQ(canvas.At(50, 50), kBlue);
  EXPECT_EQ(canvas.At(75, 75), kGreen);
}

TEST_F(DisplayTest, ASymbolJustOutsideReachesIntoTheView) {
  // The valve stands at 50, one unit left of the view, and its symbol reaches about two units to
  // each side. Selecting only what lies inside the view would lose it.
  Canvas view({51, 30, 71, 50});
  view.display()->DrawClass(&city.valves);
  EXPECT_EQ(view.At(51.2, 40), kRed);
}

TEST_F(DisplayTest, WhatIsNoOpenClassDrawsNothing) {
  CSFeatureCls closed;
  CSFeatureSet unfilled;
  EXPECT_EQ(display->DrawClass(nullptr), kNothingDrawn);
  EXPECT_EQ(display->DrawClass(&closed), kNothingDrawn);
  EXPECT_EQ(display->DrawSet(&city.pipes, nullptr), kNothingDrawn);
  display->DrawSet(&city.pipes, &unfilled);
  display->DrawClass(&city.owners);
  EXPECT_TRUE(canvas.IsBlank());
}

TEST_F(DisplayTest, ASetIsDrawnAloneAndKeepsItsCursor) {
  CSFeatureSet set;
  ASSERT_TRUE(city.pipes.AttSelect("材质 = '铸铁'", &set));
  set.MoveFirst();

  display->DrawSet(&city.pipes, &set);
  EXPECT_EQ(Pipes(), "1010");
  ObjectId id = 0;
  EXPECT_TRUE(set.GetObjID(&id));
  EXPECT_EQ(id, 1);

  canvas.Clear();
  // Filter and set apply together: the set holds the first and third pipes, the filter takes away
  // the first, and the third remains.
  As<IDisplayLayerFilter>(display)->SetLayerFilter("mpLayer != 1");
  display->DrawSet(&city.pipes, &set);
  EXPECT_EQ(Pipes(), "0010");
}

TEST_F(DisplayTest, TheLayerFilterLastsForOneLayer) {
  const Ref<IDisplayLayerFilter> filter = As<IDisplayLayerFilter>(display);
  filter->SetLayerFilter("mpLayer != 1");
  display->DrawClass(&city.pipes);
  EXPECT_EQ(Pipes(), "0011");
  display->DrawClass(&city.pipes);
  EXPECT_EQ(Pipes(), "1111");

  canvas.Clear();
  filter->SetLayerFilter("mpLayer = 3");
  // Called between setting the filter and drawing, this ends the filter unused: the two pipes on
  // layer 1 show again.
  As<IDisplayView>(display)->SetSymbolScale(1);
  display->DrawClass(&city.pipes);
  EXPECT_EQ(Pipes(), "1111") << "a layer that set a filter and drew nothing hands it on";
}

TEST_F(DisplayTest, TheHostsLimitsHoldUntilLifted) {
  const Ref<IDisplayView> view = As<IDisplayView>(display);
  // The same numbers act differently. The clip rectangle counts pixels from the top, so it cuts
  // off the pipe at 80, which lies on row 20; the query rectangle is in map units and leaves out
  // the pipe at 20.
  view->SetClipRect({0, 30, 100, 100});
  view->SetQueryRect({0, 30, 100, 100});
  display->DrawClass(&city.pipes);
  EXPECT_EQ(Pipes(), "0110");

  canvas.Clear();
  // Empty rectangles lift the limits. The one feature then allowed is the pipe at 20, which the
  // query rectangle had kept out.
  view->SetClipRect({});
  view->SetQueryRect({});
  view->SetFeatureLimit(1);
  display->DrawClass(&city.pipes);
  EXPECT_EQ(Pipes(), "1000");
}

TEST_F(DisplayTest, ABreakStopsInTheMiddleOfAClass) {
  {
    Transaction transaction(&city.database);
    // Only the last of these valves stands at 95, so ink there would show that the class was drawn
    // to its end. The many before it leave room for a break that is not noticed at once.
    for (int i = 0; i < 1000; ++i) city.valves.pnt_Append(CPoints({5, i < 999 ? 5.0 : 95.0}), nullptr, nullptr);
    ASSERT_TRUE(transaction.Commit());
  }
  display->SetBreakPoll([this] { return !canvas.IsBlank(); });

  EXPECT_EQ(display->DrawClass(&city.valves), kDrawCancelled);
  EXPECT_EQ(canvas.At(5, 5), kBlack);
  EXPECT_EQ(canvas.At(5, 95), kWhite);
}

TEST_F(DisplayTest, OptionsReplaceSymbolsAndAddBordersAndArrows) {
  const LINSTYLE_INFOstruct red = LineOf(kRed);
  const LINSTYLE_INFOstruct black = LineOf(kBlack);
  SetOption("sparelininfo", Variant::Address(&red));
  SetOption("DIRECTIONLININFO", Variant::Address(&black));
  display->DrawClass(&city.pipes);
  EXPECT_EQ(canvas.At(30, 20), kRed);
  EXPECT_EQ(canvas.At(50, 20), kBlack);
  EXPECT_GT(canvas.InkIn({45, 15, 50, 25}), canvas.InkIn({51, 15, 56, 25})) << "the arrow points along the pipe";

  canvas.Clear();
  SetOption("REGBORDERLININFO", Variant::Address(&black));
  SetOption("REGINSIDEREGINFO", Variant::Bool(false));
  display->DrawClass(&city.blocks);
  EXPECT_EQ(canvas.Count(kGreen), 0);
  EXPECT_EQ(canvas.At(40, 20), kBlack);

  // An empty value gives the pipes their own symbol back. The name was set in small letters above,
  // so it matches without case.
  SetOption("SPARELININFO", Variant());
  display->DrawClass(&city.pipes);
  EXPECT_EQ(canvas.At(30, 20), kBlue);
}

TEST_F(DisplayTest, SymbolsStopGrowingAtTheConstantSizeOrKeepTheirSizeOnTheDevice) {
  const auto valve_width = [&](auto prepare) {
    Canvas view({45, 35, 55, 45});
    prepare(view.display());
    view.display()->DrawClass(&city.valves);
    EXPECT_EQ(view.driver().GetDisplayFlags(), kDrawSymbols);
    return InkBounds(view.image()).right - InkBounds(view.image()).left;
  };

  // The symbol is four units wide, so 40 pixels at ten pixels a unit; held at a size of 2 it gets
  // 4 * 2 = 8.
  EXPECT_NEAR(valve_width([](IDisplay*) {}), 40, 1);
  EXPECT_NEAR(valve_width([](IDisplay* view) {
                As<IDisplayOptionSet>(view)->SetOption("USECONSTSYBOLSIZEINFO", Variant::Bool(true));
                As<IDisplayOptionSet>(view)->SetOption("CONSTSYBOLSIZEINFO", Variant::R8(2));
              }),
              8, 1);
  EXPECT_NEAR(valve_width([](IDisplay* view) { view->GetTransformation()->SetUnitMode(UnitMode::kDeviceSize); }), 15,
              1);
}

TEST_F(DisplayTest, ReducedLinesLoseSmallBendsAndKeepTheirEnds) {
  // With a step of 5, (12, 9) is about 4.5 from the start and (14, 5) is 4, so both go; (50, 5)
  // stays, and (52, 5) stays as the end although it is only 2 further. A level line from 10 to 52
  // is left, 43 pixels.
  city.pipes.line_Append(CVarLine({{10, 5}, {12, 9}, {14, 5}, {50, 5}, {52, 5}}), nullptr, nullptr);
  SetDrawingOption(kReduceLineStep, 5);
  display->DrawClass(&city.pipes);
  // The option is not tied to a display, so it is put back before the next drawing.
  SetDrawingOption(kReduceLineStep, 0);
  EXPECT_EQ(canvas.InkIn({0, 0, 100, 15}), 43);

  display->DrawClass(&city.pipes);
  EXPECT_EQ(canvas.At(12, 9), kBlack);
}

TEST_F(DisplayTest, ACustomRendererChangesAndDropsFeatures) {
  class Renderer final : public Object<Renderer, ICustomRender> {
    HRESULT get_ProgID(std::string*) override { return E_NOTIMPL; }
    HRESULT put_RenderInfo(const RenderInfo&) override { return E_NOTIMPL; }
    HRESULT get_RenderInfo(RenderInfo*) override { return E_NOTIMPL; }
    bool BeforeFeature(int64_t id, FeatureSymbols* symbols) override {
      if (id == 1) symbols->line = LineOf(kRed);
      return id != 2;
    }
  };
  // The temporary reference ends with this statement; the renderer lives on through the one that
  // the option holds.
  SetOption("CustomRenderInterface", Variant::Unknown(Renderer::Create().get()));
  display->DrawClass(&city.pipes);

  EXPECT_EQ(Pipes(), "1011");
  EXPECT_EQ(canvas.At(30, 20), kRed);
  EXPECT_EQ(canvas.At(30, 60), kBlue);
}

TEST_F(DisplayTest, HighlightAndTransparencyLastUntilEnded) {
  display->BeginHighlight({.color = ColorNoOf(kRed)});
  display->DrawClass(&city.pipes);
  display->EndHighlight();
  EXPECT_NEAR(canvas.Count(kRed), 4 * 80 * 2, 16);
  EXPECT_EQ(canvas.Count(kBlue), 0);

  display->SetTransparency(75);
  display->DrawClass(&city.blocks);
  // A quarter of green, which has no red, over white: 255 * 0.75 is about 191.
  EXPECT_NEAR(canvas.At(5, 5).red, 191, 1);
  display->SetTransparency(0);
  display->DrawClass(&city.blocks);
  EXPECT_EQ(canvas.At(5, 5), kGreen);
}

TEST_F(DisplayTest, ProjectsAClassOntoTheMapOnlyWhileSwitchedOn) {
  // In spherical Mercator, the valve at 50 degrees east and 40 north.
  const D_DOT valve{5565974.54, 4865942.28};
  Canvas view(D_RECT::Around(valve, 50));
  const Ref<ITransformation> transformation = view.display()->GetTransformation();
  transformation->SetSourceSRS(*MAP_SRSstruct::From("EPSG:4326"));
  transformation->SetTargetSRS(*MAP_SRSstruct::From("EPSG:3857"));

  // Setting both systems is not enough: the valve is still drawn at (50, 40), far outside this
  // view.
  view.display()->DrawClass(&city.valves);
  EXPECT_TRUE(view.IsBlank());
  transformation->SetDynamicProjection(true);
  view.display()->DrawClass(&city.valves);
  EXPECT_EQ(view.At(valve.x, valve.y), kRed);
}

TEST_F(DisplayTest, StretchesAnImageUprightOverAMapRectangle) {
  Image tile(1, 2, kRed);
  tile.row(1)[0] = kTransparent;
  display->DrawImage(tile, {20, 10, 60, 90});

  EXPECT_EQ(canvas.At(40, 85), kRed);
  EXPECT_EQ(canvas.At(40, 15), kWhite);
  // Red and white both have a red of 255, so a lower value at the seam would come from the colour
  // of the transparent row.
  EXPECT_EQ(canvas.At(40, 50).red, 255) << "transparent pixels lend no colour";
  EXPECT_EQ(InkBounds(canvas.image()).right, 60);
}

}  // namespace
}  // namespace lumbra
