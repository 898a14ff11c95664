/*
 * Measures what the display driver adds to bare AGG when it draws a million short lines. Both
 * sides get the same points, and each draws on a white image of its own. The images are not
 * cleared between rounds.
 */
#include <stdexcept>
#include <vector>

#include "bench/bare_outline.h"
#include "bench/comparison.h"
#include "platform/display/driver/kernel_driver.h"

namespace lumbra {
namespace {

constexpr int kSide = 1024;
constexpr int kLinesInARow = 1000;

/// Bent lines about four pixels long, running east and north by turns.
std::vector<D_DOT> ShortLines() {
  std::vector<D_DOT> points;
  for (int row = 0; row < kLinesInARow; ++row) {
    for (int column = 0; column < kLinesInARow; ++column) {
      // Odd columns swap x and y, so the middle point (2, 0.6) becomes (0.6, 2) and the line runs
      // north.
      for (const D_DOT step : {D_DOT{0, 0}, {2, 0.6}, {4, 0}}) {
        const D_DOT turned = column % 2 == 0 ? step : D_DOT{step.y, step.x};
        // The last line starts at 999 * 1.013 = 1011.99 and reaches about 1016, still inside the
        // 1024 pixels.
        points.push_back({column * 1.013 + turned.x, row * 1.013 + turned.y});
      }
    }
  }
  return points;
}

Figures DrawShortLines() {
  const std::vector<D_DOT> points = ShortLines();
  Image image(kSide, kSide, kWhite);
  Image bare_image(kSide, kSide, kWhite);
  KernelDriver driver(image);

  const auto through_driver = [&] {
    const LINSTYLE_INFOstruct style{.outclr0 = 1};
    for (size_t i = 0; i < points.size(); i += 3) driver.DrawPolyline({&points[i], 3}, style);
  };
  const Figures figures = TimeInTurns(through_driver, [&] {
    // The extent equals the image size, so the baseline draws at a scale of 1.
    DrawBareOutlines(bare_image, points, {0, 0, kSide, kSide});
  });

  // Guards against a driver that is fast because it draws nothing.
  if (image == Image(kSide, kSide, kWhite)) throw std::runtime_error("the driver drew nothing");
  return figures;
}

const Comparison kThinLines({"display: 1,000,000 short thin lines", "AGG's bare outline renderer", 1.5},
                            DrawShortLines);

}  // namespace
}  // namespace lumbra
