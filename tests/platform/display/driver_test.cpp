/*
 * Turns drawing calls into pixels on an in-memory image and checks where they land, and checks how
 * colours and their numbers lead to each other. Driver tests start from a white image, give places
 * with y growing upward, then count coloured pixels or take the bounds of the ink. Scales and
 * flags are driver state, so they are set before the calls they should affect.
 */
#include <gtest/gtest.h>

#include "platform/display/driver/kernel_driver.h"
#include "platform/display/driver/symbol_library.h"
#include "tests/support/canvas.h"

namespace lumbra {
namespace {

using Points = std::vector<D_DOT>;

/// The driver coordinates of a place so many pixels from the lower left corner.
D_DOT At(double x, double y) { return {x + kDriverOffset.x, y + kDriverOffset.y}; }

// Going there and back over the palette would fail if two entries shared a colour. Other colours
// get a 1 in the top byte, then red, green and blue: 0x12, 0x34, 0x56 gives 0x01123456, although a
// COLORREF keeps red in its lowest byte.
TEST(ColorLibrary, NumbersAreFixedAndLeadBackToTheirColours) {
  EXPECT_EQ(GetColorNoByCOLORREF(RGB(0, 0, 0)), 1);
  EXPECT_EQ(GetColorNoByCOLORREF(RGB(255, 255, 255)), 9);
  EXPECT_EQ(GetColorNoByCOLORREF(RGB(0x12, 0x34, 0x56)), 0x01123456);
  for (int32_t number = 1; number <= kPaletteSize; ++number) {
    EXPECT_EQ(GetColorNoByCOLORREF(GetCOLORREFByColorNo(number)), number);
  }
  for (COLORREF color = 0; color <= 0xFFFFFF; color += 4099) {
    ASSERT_EQ(GetCOLORREFByColorNo(GetColorNoByCOLORREF(color)), color);
  }
  for (const int32_t unknown : {0, -1, kPaletteSize + 1, 0x02000000}) EXPECT_EQ(GetCOLORREFByColorNo(unknown, 7), 7u);
}

TEST(KernelDriver, ItsOriginAbsorbsTheOffsetInsideAnyDeviceRectangle) {
  Image image(100, 100, kWhite);
  KernelDriver driver(image);
  driver.SetDeviceRect({10, 20, 90, 80});

  // Height counts up from the lower edge of the device rectangle: (30, 10) is column 10 + 30 = 40
  // and row 80 - 10 = 70.
  driver.DrawPoint(At(30, 10), DotOf(kRed, 1));
  EXPECT_EQ(InkBounds(image), (RECT{40, 70, 41, 71}));

  image.Fill(kWhite);
  // A hair short of column 40 still has to land in it, or rounding errors would shift lines by a
  // pixel. The part below the rectangle is cut at row 80, though the image goes on to 100.
  driver.DrawPolyline(Points{At(30 - 1e-9, -50), At(30 - 1e-9, 10)}, LineOf(kRed));
  EXPECT_EQ(InkBounds(image), (RECT{40, 70, 41, 80}));

  image.Fill(kWhite);
  driver.DrawPolygon(Points{At(0, 0), At(20, 0), At(20, 10), At(0, 10)}, {}, FillOf(kRed));
  EXPECT_EQ(InkBounds(image), (RECT{10, 70, 30, 80}));
}

TEST(KernelDriver, SizesFollowBothScalesUnlessFixedOrWithoutSymbols) {
  const struct {
    uint16_t flags;
    double symbol_scale;
    int point_size;
    int line_width;
  } cases[] = {
      {kDrawSymbols, 1, 9, 3},
      {kDrawSymbols, 0, 9, 3},
      {kDrawSymbols, 3, 27, 9},
      {kDrawSymbols | kFixedPointSize, 3, 15, 9},
      {kDrawSymbols | kFixedLinePen, 3, 27, 5},
      {0, 3, 3, 1},
  };
  for (const auto& [flags, symbol_scale, point_size, line_width] : cases) {
    SCOPED_TRACE(testing::Message() << flags << " at " << symbol_scale);
    Image image(100, 100, kWhite);
    KernelDriver driver(image);
    driver.SetDisplayScale(3);
    driver.SetPixelsPerMillimetre(5);
    driver.SetSymbolScale(symbol_scale, symbol_scale);
    driver.SetDisplayFlags(flags);

    driver.DrawPoint(At(50, 70), {.symID = kSquareSymbol, .height = 3, .width = 3, .outclr0 = ColorNoOf(kRed)});
    driver.DrawPolyline(Points{At(-20, 20.5), At(120, 20.5)}, LineOf(kBlue, 1));
    EXPECT_EQ(CountPixels(image, kRed), point_size * point_size);
    EXPECT_EQ(CountPixels(image, kBlue), 100 * line_width);
  }
}

TEST(KernelDriver, SymbolsTurnCounterclockwiseAndKeepToTheirRange) {
  for (const float size : {30.f, 160.f}) {
    Image image(200, 200, kWhite);
    KernelDriver driver(image);
    const PNTSYMBOL_INFOstruct arrow{.symID = kArrowSymbol, .height = size / 2, .width = size, .angle = 90};
    driver.DrawPoint(At(100, 100), arrow);

    const D_RECT range = GetSubgrRange({100, 100}, arrow);
    EXPECT_NEAR(range.Width(), size / 2, 1e-6);
    EXPECT_NEAR(InkBounds(image).top, range.ymin, size / 10);
    EXPECT_EQ(image.at(100, 100 - size * 0.35), kBlack) << "the tip points up";
    EXPECT_EQ(image.at(100, 100 + size * 0.35), kWhite) << "the notch is below";
  }
}

TEST(KernelDriver, WithoutSymbolsLinesAreSolidAndFillsPlain) {
  for (const bool symbols : {true, false}) {
    Image image(100, 100, kWhite);
    KernelDriver driver(image);
    driver.SetDisplayFlags(symbols ? kDrawSymbols : 0);
    driver.DrawPolyline(Points{At(0, 90), At(100, 90)}, {.linstyID = kDashedLine, .outclr0 = ColorNoOf(kRed)});
    driver.DrawPolygon(
        Points{At(0, 0), At(100, 0), At(100, 50), At(0, 50)}, {},
        {.patID = kHorizontalHatch, .fillclr = ColorNoOf(kGreen), .pathei = 10, .patclr = ColorNoOf(kBlue)});

    EXPECT_NEAR(CountPixels(image, kRed), symbols ? 68 : 100, symbols ? 8 : 0);
    EXPECT_EQ(CountPixels(image, kBlue), symbols ? 500 : 0);
    EXPECT_EQ(CountPixels(image, kBlue) + CountPixels(image, kGreen), 5000);
  }
}

}  // namespace
}  // namespace lumbra
