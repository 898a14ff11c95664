/*
 * Looks at the map window from inside a running drawing. A probe layer takes a picture of the
 * window whenever it is drawn, so the test learns what a user sees between the start of a zoom and
 * its end.
 */
#include "suite/shell/view/map_view.h"

#include <gtest/gtest.h>

#include "lumbra/document/map/map_interfaces.h"
#include "suite/project/project_library.h"
#include "suite/shell/shell_calls.h"
#include "tests/support/desktop.h"
#include "tests/support/probe_layer.h"
#include "tests/support/sample_database.h"

namespace lumbra {
namespace {

TEST(MapViewTest, ShowsTheLastWholePictureStretchedUntilTheNewOneIsWhole) {
  const QColor kBlock(0, 255, 0);
  constexpr D_DOT kInBlock{30, 30};
  SampleDatabase data;
  Desktop desktop;
  MapView& view = desktop.view();

  // It draws below the blocks, and looks at the window while the blocks are still to come.
  const Ref<ProbeLayer> below = ProbeLayer::Named("below");
  std::optional<QColor> seen_while_drawing;
  below->on_draw = [&](IDisplay& display) {
    // Taken from the display being drawn, so the pixel is the point's place in the new picture,
    // where the old one must already show the block.
    const D_DOT pixel = display.GetTransformation()->LpToWp(kInBlock);
    seen_while_drawing = view.grab().toImage().pixelColor(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
    return int16_t{0};
  };
  Ref<IMap> map;
  ASSERT_TRUE(CXGetMap(CLGetGlobalQelData(), &map));
  map->AddLayer(below.get());
  desktop.Command("AppendItem", "", data.Url(data.blocks));
  CLGoToRect({0, 0, 100, 100});
  EXPECT_EQ(desktop.ColorAt(kInBlock), kBlock);

  // Forgets what the first drawing saw, so a value found later can only come from the zoom.
  seen_while_drawing.reset();
  view.Zoom(1.2);
  EXPECT_EQ(desktop.ColorAt(kInBlock), kBlock);
  ASSERT_TRUE(seen_while_drawing);
  EXPECT_EQ(*seen_while_drawing, kBlock) << "The window went blank while it was drawing.";
}

}  // namespace
}  // namespace lumbra
