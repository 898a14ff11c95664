/*
 * Draws with a painter onto small images, smoothed and plain, and judges the result by ink bounds,
 * pixel counts and comparison of images. A shared helper makes a white image, sets the quality and
 * runs the given drawing on it, and one set of thin, wide and dashed pens serves the line checks.
 * Quality, opacity and clip are painter state, so they are set before the calls they apply to.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/display/raster/painter.h"
#include "tests/support/canvas.h"

namespace lumbra {
namespace {

using Points = std::vector<D_DOT>;

constexpr double kDashes[] = {6, 4};
const Pen kPens[] = {{kRed}, {kRed, 5}, {.color = kRed, .dashes = kDashes}, {kRed, 3, LineCap::kButt, {}, kDashes}};

template <class Drawing>
Image Painted(bool antialiased, Drawing draw, int width = 100) {
  Image image(width, 100, kWhite);
  Painter painter(image);
  painter.SetAntialiased(antialiased);
  draw(painter);
  return image;
}

TEST(Painter, OnlyTheAntialiasedQualityMixesColours) {
  for (const Pen& pen : kPens) {
    for (const bool antialiased : {false, true}) {
      const Image image = Painted(antialiased, [&](Painter& p) {
        p.DrawPolyline(Points{{5, 7}, {60, 30}, {70, 90}}, pen);
      });
      const int mixed = 100 * 100 - CountPixels(image, kWhite) - CountPixels(image, kRed);
      EXPECT_EQ(mixed > 0, antialiased) << pen.width;
      // Without this check a painter that drew nothing would pass the plain quality, where no
      // mixed pixels are expected.
      EXPECT_LT(CountPixels(image, kWhite), 100 * 100 - 50);
    }
  }
}

TEST(Painter, BlendsOverOpaqueAndTransparentPixels) {
  Image image(2, 1, kTransparent);
  image.row(0)[1] = kWhite;
  Painter painter(image);
  painter.SetOpacity(0.5);
  painter.FillRect({0, 0, 2, 1}, kRed);

  // Over a transparent pixel the paint stays pure red and brings its own alpha, 0.5 * 255 rounded
  // to 128. Over opaque white the colour mixes and alpha stays 255.
  EXPECT_EQ(image.at(0, 0), (Color{255, 0, 0, 128}));
  EXPECT_EQ(image.at(1, 0).red, 255);
  EXPECT_NEAR(image.at(1, 0).green, 127, 1);
  EXPECT_EQ(image.at(1, 0).alpha, 255);
}

TEST(Painter, HugeCoordinatesDrawWhatIsInViewAndOthersNothing) {
  constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInfinity = std::numeric_limits<double>::infinity();

  for (const bool antialiased : {false, true}) {
    // 3e9 is past a 32-bit integer and 1e30 past a 64-bit one. With the largest double even the
    // distance between the two ends overflows to infinity, so lengths cannot be taken from the raw
    // coordinates.
    for (const double far : {3e9, 1e30, std::numeric_limits<double>::max()}) {
      for (const Pen& pen : kPens) {
        const RECT across = InkBounds(Painted(antialiased, [&](Painter& p) {
          p.DrawPolyline(Points{{-far, 50.5}, {far, 50.5}}, pen);
        }));
        // A gap between dashes may fall on an edge, hence 90 and not 100. Top and bottom add up to
        // 101 when the ink is centred on 50.5: 50 + 51 for one pixel, 48 + 53 for five.
        EXPECT_GT(across.right - across.left, 90) << far;
        EXPECT_EQ(across.top + across.bottom, 101) << far;
      }
      const Image filled = Painted(antialiased, [&](Painter& p) { p.FillRect({-far, -far, far, 50}, kRed); });
      EXPECT_EQ(CountPixels(filled, kRed), 100 * 50) << far;
    }

    const Image untouched = Painted(antialiased, [&](Painter& p) {
      for (const double bad : {kNan, kInfinity, -kInfinity}) {
        for (const Pen& pen : kPens) p.DrawPolyline(Points{{10, 10}, {bad, 20}, {30, bad}}, pen);
        p.FillPolygon(Points{{10, 10}, {bad, 20}, {30, 90}}, {}, kRed);
        p.FillCircle({50, 50}, bad, kRed);
        p.DrawText({bad, 50}, "管", {});
        p.DrawText({50, 50}, "管", {.height = bad});
        p.DrawImage(Image(2, 2, kRed), D_RECT{bad, 0, 50, 50});
      }
      // The ring claims 4 points while 3 are given, so nothing may be drawn.
      p.FillPolygon(Points{{10, 10}, {90, 20}, {30, 90}}, std::vector<int32_t>{4}, kRed);
    });
    EXPECT_EQ(InkBounds(untouched), RECT{});
  }
}

TEST(Painter, NeighbouringImagesJoinWithoutASeam) {
  // The right half is the same scene moved by -100. Dashes and hatch lines must take their phase
  // from the shape and not from the image: 100 pixels are 70.7 across the 45 degree hatching, no
  // multiple of 9, so lines tied to the image corner would not meet.
  const auto scene = [](double shift) {
    return [shift](Painter& painter) {
      const Points ring{{20.3 + shift, 10}, {180.6 + shift, 25.2}, {120 + shift, 93.7}};
      painter.FillPolygon(ring, {}, kGreen);
      painter.HatchPolygon(ring, {}, 45, 9, {kBlue});
      for (double y = 0; const Pen& pen : kPens) {
        y += 17;
        painter.DrawPolyline(Points{{3.2 + shift, y}, {193.9 + shift, y + 21.4}}, pen);
      }
    };
  };

  for (const bool antialiased : {false, true}) {
    const Image whole = Painted(antialiased, scene(0), 200);
    const Image halves[] = {Painted(antialiased, scene(0)), Painted(antialiased, scene(-100))};

    int different = 0;
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 200; ++x)
        different += std::abs(whole.at(x, y).green - halves[x / 100].at(x % 100, y).green) > 8;
    }
    // A dash that an edge cuts may move by a pixel.
    EXPECT_LE(different, 4) << antialiased;
  }
}

TEST(Painter, KeepsInsideItsClip) {
  const Image image = Painted(true, [](Painter& painter) {
    painter.SetClip({20, 30, 60, 70});
    for (const Pen& pen : kPens) painter.DrawPolyline(Points{{0, 0}, {100, 100}, {40, 0}, {0, 50}}, pen);
    painter.DrawText({0, 100}, "管", {.height = 100, .halo_color = kBlue, .halo_width = 2});
    painter.DrawImage(Image(90, 90, kRed), POINT{-5, -5});
    // Painted last, this covers the whole clip, so 40 * 40 green pixels remain, while ink left
    // outside by the earlier calls would widen the bounds.
    painter.FillRect({-10, -10, 200, 200}, kGreen);
  });
  EXPECT_EQ(InkBounds(image), (RECT{20, 30, 60, 70}));
  EXPECT_EQ(CountPixels(image, kGreen), 40 * 40);
}

TEST(Painter, TextFillsItsMeasuredBoxAtAnyAngle) {
  for (const TextStyle& style : {TextStyle{.height = 16},
                                 {.height = 16, .angle = 90},
                                 {.height = 16, .vertical = true},
                                 {.height = 20, .width = 10, .spacing = 4, .anchor = TextAnchor::kCenter}}) {
    const RECT ink = InkBounds(Painted(false, [&](Painter& p) { p.DrawText({45, 55}, "国道口", style); }));
    const D_RECT box = MeasureText("国道口", style);
    // The measured box is relative to the anchor point, with y growing downward. The 3 pixels
    // allow for the space that characters leave in their cells.
    EXPECT_NEAR(ink.left, 45 + box.xmin, 3);
    EXPECT_NEAR(ink.right, 45 + box.xmax, 3);
    EXPECT_NEAR(ink.top, 55 + box.ymin, 3);
    EXPECT_NEAR(ink.bottom, 55 + box.ymax, 3);
  }
  // Three characters of 16 turned by 90 degrees run upward, to 48 above the anchor.
  EXPECT_NEAR(MeasureText("国道口", {.height = 16, .angle = 90}).ymin, -48, 0.01);

  const auto character = [](const char* text) {
    return Painted(false, [&](Painter& p) { p.DrawText({9, 50}, text, {}); });
  };
  EXPECT_FALSE(character("阀") == character("管")) << "the font has no Chinese characters";
}

}  // namespace
}  // namespace lumbra
