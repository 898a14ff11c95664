/*
 * Paints a bar of four segments along the bottom of the box, with zero and the full distance
 * written above its ends. The box width and the display's scale give the distance that would fit,
 * which is rounded down to a plain number, and the bar is then made as long as that number.
 */
#include "suite/elements/scale_bar.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/display/display.h"
#include "platform/display/raster/painter.h"

namespace lumbra {
namespace {

constexpr int kSegments = 4;
constexpr double kMetresPerKilometre = 1000;

// In pixels.
constexpr double kBarHeight = 6;
constexpr double kLabelGap = 3;
constexpr TextStyle kLabelStyle{.color = kBlack, .height = 12, .halo_width = 1.5};

/// The largest of 1, 2 and 5 times a power of ten that does not exceed `limit`.
double RoundDistanceWithin(double limit) {
  // Needs a limit above zero, as the logarithm does. For 730 the power is 100 and the leading part
  // 7.3, which gives 500.
  const double power = std::pow(10, std::floor(std::log10(limit)));
  const double leading = limit / power;
  return power * (leading >= 5 ? 5 : leading >= 2 ? 2 : 1);
}

std::string DistanceText(double metres) {
  if (metres >= kMetresPerKilometre) return fmt::format("{:g} 千米", metres / kMetresPerKilometre);
  return fmt::format("{:g} 米", metres);
}

}  // namespace

void CScaleBar::Paint(IDisplay& display, const D_RECT& box) {
  const double pixels_per_metre = display.GetTransformation()->GetScale();
  // At 0.25 pixels per metre a box 200 wide has room for 800 metres, so the bar shows 500 and is
  // 125 pixels long.
  const double distance = RoundDistanceWithin(box.Width() / pixels_per_metre);
  const D_RECT bar{box.xmin, box.ymax - kBarHeight, box.xmin + distance * pixels_per_metre, box.ymax};

  Painter& painter = display.GetPainter();
  const double step = bar.Width() / kSegments;
  for (int segment = 0; segment < kSegments; ++segment) {
    const double left = bar.xmin + segment * step;
    painter.FillRect({left, bar.ymin, left + step, bar.ymax}, segment % 2 == 0 ? kBlack : kWhite);
  }
  painter.DrawRect(bar, {kBlack});

  const std::string label = DistanceText(distance);
  const double label_bottom = bar.ymin - kLabelGap;
  painter.DrawText({bar.xmin, label_bottom}, "0", kLabelStyle);
  painter.DrawText({bar.xmax - MeasureText(label, kLabelStyle).Width(), label_bottom}, label, kLabelStyle);
}

}  // namespace lumbra
