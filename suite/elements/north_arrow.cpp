/*
 * Fits a two-tone needle and its letter into the given box, the letter in the top band and the
 * needle below it. Sizes follow the box height, and the needle's width is also capped by the box
 * width. The white body goes down first, then the black left half, then the outline over both.
 */
#include "suite/elements/north_arrow.h"

#include <algorithm>
#include <array>

#include "platform/display/display.h"
#include "platform/display/raster/painter.h"

namespace lumbra {
namespace {

// As shares of the element's height.
constexpr double kLetterShare = 0.28;
constexpr double kHalfWidthShare = 0.2;
constexpr double kNotchShare = 0.18;

}  // namespace

void CNorthArrow::Paint(IDisplay& display, const D_RECT& box) {
  const double middle = box.Centre().x;
  const double letter_height = box.Height() * kLetterShare;
  // A box 100 high and 30 wide gives min(20, 15), so the needle stays inside a narrow box.
  const double half_width = std::min(box.Height() * kHalfWidthShare, box.Width() / 2);

  const D_DOT tip{middle, box.ymin + letter_height};
  const D_DOT notch{middle, box.ymax - box.Height() * kNotchShare};
  const D_DOT left{middle - half_width, box.ymax};
  const D_DOT right{middle + half_width, box.ymax};
  const std::array outline{tip, left, notch, right, tip};

  Painter& painter = display.GetPainter();
  painter.FillPolygon(outline, {}, kWhite);
  painter.FillPolygon(std::array{tip, left, notch}, {}, kBlack);
  painter.DrawPolyline(outline, {kBlack});
  painter.DrawText({middle, box.ymin + letter_height / 2}, "N",
                   {.color = kBlack, .height = letter_height, .anchor = TextAnchor::kCenter});
}

}  // namespace lumbra
