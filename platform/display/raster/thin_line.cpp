#include "platform/display/raster/thin_line.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "platform/display/raster/blend.h"
#include "platform/display/raster/clipping.h"
#include "platform/geometry/shapes.h"

namespace lumbra {
namespace {

/// Lines are cut only this far out, since cutting moves their pixels a little.
constexpr double kReach = 1 << 20;

/// A piece of at most so many steps is quicker walked whole than measured against the clip.
constexpr int kShortPiece = 32;

constexpr int kFractionBits = 32;
constexpr int64_t kOne = int64_t{1} << kFractionBits;

/// Spares a short piece its division.
constexpr auto kShareOfOneStep = [] {
  std::array<int64_t, kShortPiece + 1> shares{};
  for (int steps = 1; steps <= kShortPiece; ++steps) shares[steps] = kOne / steps;
  return shares;
}();

/// Holds for all that cutting leaves, and never for what is not finite.
bool IsReachable(D_DOT point) { return std::abs(point.x) + std::abs(point.y) <= 2 * kReach + 2; }

/// The pixels that a line may touch, and its colour.
class Brush {
 public:
  Brush(Image& image, const RECT& clip, Color color)
      : pixels_(image.row(0)), stride_(image.width()), clip_(clip), color_(color) {}

  void DrawAliased(std::span<const D_DOT> points) const {
    POINT a{PixelOf(points[0].x), PixelOf(points[0].y)};
    Paint(a.x, a.y, color_.alpha);
    for (const D_DOT point : points.subspan(1)) {
      const POINT b{PixelOf(point.x), PixelOf(point.y)};
      StepAliased(a, b);
      a = b;
    }
  }

  void DrawSmooth(std::span<const D_DOT> points) const {
    for (size_t i = 1; i < points.size(); ++i) {
      const D_DOT a = points[i - 1];
      const D_DOT b = points[i];
      if (std::abs(b.x - a.x) >= std::abs(b.y - a.y)) {
        StepSmooth(a, b, clip_.left, clip_.right, [this](int x, int y, unsigned alpha) { Paint(x, y, alpha); });
      } else {
        StepSmooth({a.y, a.x}, {b.y, b.x}, clip_.top, clip_.bottom,
                   [this](int y, int x, unsigned alpha) { Paint(x, y, alpha); });
      }
    }
  }

 private:
  [[gnu::always_inline]] void Paint(int x, int y, unsigned alpha) const {
    if (x < clip_.left || x >= clip_.right || y < clip_.top || y >= clip_.bottom) return;

    Color& pixel = pixels_[y * stride_ + x];
    if (alpha == kOpaque) {
      pixel = color_;
    } else {
      Blend(pixel, color_, alpha);
    }
  }

  /// Leaves out the first pixel, which the piece before has painted.
  void StepAliased(POINT a, POINT b) const {
    const int dx = b.x - a.x;
    const int dy = b.y - a.y;
    const int steps = std::max(std::abs(dx), std::abs(dy));

    // Pieces of a pixel or none are most of a zoomed-out map.
    if (steps <= 1) {
      if (steps == 1) Paint(b.x, b.y, color_.alpha);
    } else if (steps <= kShortPiece) {
      Walk(a, dx * kShareOfOneStep[steps], dy * kShareOfOneStep[steps], 1, steps);
    } else {
      const auto [enter, leave] = steps == std::abs(dx) ? StepsBetween(a.x, dx, clip_.left, clip_.right)
                                                        : StepsBetween(a.y, dy, clip_.top, clip_.bottom);
      Walk(a, dx * kOne / steps, dy * kOne / steps, std::max(1, enter), std::min(steps, leave));
    }
  }

  [[gnu::always_inline]] void Walk(POINT start, int64_t step_x, int64_t step_y, int first, int last) const {
    int64_t x = start.x * kOne + kOne / 2 + first * step_x;
    int64_t y = start.y * kOne + kOne / 2 + first * step_y;
    for (int i = first; i <= last; ++i, x += step_x, y += step_y) {
      Paint(static_cast<int>(x >> kFractionBits), static_cast<int>(y >> kFractionBits), color_.alpha);
    }
  }

  /// After how many steps of one pixel from `start` a walk enters and leaves the stretch from `low` to `high`.
  static std::pair<int, int> StepsBetween(int start, int direction, int low, int high) {
    return direction > 0 ? std::pair(low - start, high - start) : std::pair(start - high, start - low);
  }

  /// Each step along x shares the length that it covers between the two pixels that the line passes between.
  void StepSmooth(D_DOT a, D_DOT b, int first_x, int end_x, auto paint) const {
    if (a.x > b.x) std::swap(a, b);
    if (a.x == b.x) return;

    const double slope = (b.y - a.y) / (b.x - a.x);
    const int last = std::min(PixelOf(b.x), end_x - 1);
    for (int x = std::max(PixelOf(a.x), first_x); x <= last; ++x) {
      const double from = std::max<double>(x, a.x);
      const double to = std::min<double>(x + 1, b.x);
      const double y = a.y + ((from + to) / 2 - a.x) * slope - 0.5;
      const int upper = PixelOf(y);

      const double ink = std::max(to - from, 0.0) * color_.alpha;
      const auto lower_alpha = static_cast<unsigned>(ink * std::max(y - upper, 0.0));
      paint(x, upper, static_cast<unsigned>(ink) - lower_alpha);
      paint(x, upper + 1, lower_alpha);
    }
  }

  Color* pixels_;
  ptrdiff_t stride_;
  RECT clip_;
  Color color_;
};

[[gnu::noinline]] void DrawFarLine(Image& image, const RECT& clip, std::span<const D_DOT> points, Color color,
                                   bool smooth) {
  ForEachVisibleRun(points, D_RECT::Around({}, kReach), {},
                    [&](std::span<const D_DOT> run) { DrawThinLine(image, clip, run, color, smooth); });
}

}  // namespace

void DrawThinLine(Image& image, const RECT& clip, std::span<const D_DOT> points, Color color, bool smooth) {
  DrawThinLines(image, clip, points, {}, color, smooth);
}

void DrawThinLines(Image& image, const RECT& clip, std::span<const D_DOT> points, std::span<const int32_t> runs,
                   Color color, bool smooth) {
  const Brush brush(image, clip, color);
  // Without stopping early, so that the test runs on several points at once.
  bool all_reachable = true;
  for (const D_DOT point : points) all_reachable &= IsReachable(point);
  const auto draw = [&](std::span<const D_DOT> line) {
    if (line.size() < 2) return;
    if (!all_reachable && !std::ranges::all_of(line, IsReachable)) return DrawFarLine(image, clip, line, color, smooth);
    if (smooth) {
      brush.DrawSmooth(line);
    } else {
      brush.DrawAliased(line);
    }
  };

  if (runs.empty()) return draw(points);
  ForEachRun(points, runs, draw);
}

}  // namespace lumbra
