#include "platform/display/raster/thin_line.h"

#include <algorithm>
#include <cstdlib>

#include "platform/display/raster/blend.h"
#include "platform/display/raster/clipping.h"

namespace lumbra {
namespace {

/// Lines are cut only this far out, since cutting moves their pixels a little.
constexpr double kReach = 1 << 20;
constexpr D_RECT kReachable{-kReach, -kReach, kReach, kReach};

constexpr int kFractionBits = 32;
constexpr int64_t kOne = int64_t{1} << kFractionBits;

/// The clip along one axis, and the distance between its pixels in memory.
struct Axis {
  int first;
  int end;
  ptrdiff_t stride;

  bool Holds(int pixel) const { return pixel >= first && pixel < end; }
};

/// The pixels that a line may touch, as it sees them: it advances along one axis and drifts across the other.
struct Grid {
  Color* pixels;
  Axis along;
  Axis across;

  Grid(Image& image, const RECT& clip)
      : pixels(image.row(0)), along{clip.left, clip.right, 1}, across{clip.top, clip.bottom, image.width()} {}

  Grid Transposed() const {
    Grid transposed = *this;
    std::swap(transposed.along, transposed.across);
    return transposed;
  }

  void Paint(int step, int drift, Color color, unsigned alpha) const {
    if (!across.Holds(drift)) return;

    Color& pixel = pixels[step * along.stride + drift * across.stride];
    if (alpha == kOpaque) {
      pixel = color;
    } else {
      Blend(pixel, color, alpha);
    }
  }
};

/// Leaves out the first pixel, which the piece before has painted. `x` is the axis along which the line is longer.
inline void StepAliased(const Grid& grid, POINT a, POINT b, Color color) {
  const int first = std::max(a.x < b.x ? a.x + 1 : b.x, grid.along.first);
  const int last = std::min(a.x < b.x ? b.x : a.x - 1, grid.along.end - 1);
  if (first > last) return;

  const int64_t slope = a.y == b.y ? 0 : static_cast<int64_t>(1.0 * kOne * (b.y - a.y) / (b.x - a.x));
  int64_t y = a.y * kOne + kOne / 2 + (first - a.x) * slope;
  for (int x = first; x <= last; ++x, y += slope)
    grid.Paint(x, static_cast<int>(y >> kFractionBits), color, color.alpha);
}

/// Each step shares the length that it covers between the two pixels that the line passes between.
inline void StepSmooth(const Grid& grid, D_DOT a, D_DOT b, Color color) {
  if (a.x > b.x) std::swap(a, b);
  if (a.x == b.x) return;

  const double slope = (b.y - a.y) / (b.x - a.x);
  const int first = std::max(PixelOf(a.x), grid.along.first);
  const int last = std::min(PixelOf(b.x), grid.along.end - 1);
  for (int x = first; x <= last; ++x) {
    const double from = std::max<double>(x, a.x);
    const double to = std::min<double>(x + 1, b.x);
    const double y = a.y + ((from + to) / 2 - a.x) * slope - 0.5;
    const int upper = PixelOf(y);

    const double ink = std::max(to - from, 0.0) * color.alpha;
    const auto lower_alpha = static_cast<unsigned>(ink * std::max(y - upper, 0.0));
    grid.Paint(x, upper, color, static_cast<unsigned>(ink) - lower_alpha);
    grid.Paint(x, upper + 1, color, lower_alpha);
  }
}

}  // namespace

void DrawAliasedThinLine(Image& image, const RECT& clip, std::span<const D_DOT> points, Color color) {
  const Grid grid(image, clip);

  bool joined = false;
  for (size_t i = 1; i < points.size(); ++i) {
    D_DOT from = points[i - 1];
    D_DOT to = points[i];
    if (!(kReachable.Contains(from) && kReachable.Contains(to)) && !ClipSegment(from, to, kReachable)) {
      joined = false;
      continue;
    }

    const POINT a{PixelOf(from.x), PixelOf(from.y)};
    const POINT b{PixelOf(to.x), PixelOf(to.y)};
    if (!joined && grid.along.Holds(a.x)) grid.Paint(a.x, a.y, color, color.alpha);
    joined = true;

    if (std::abs(b.x - a.x) >= std::abs(b.y - a.y)) {
      StepAliased(grid, a, b, color);
    } else {
      StepAliased(grid.Transposed(), {a.y, a.x}, {b.y, b.x}, color);
    }
  }
}

void DrawSmoothThinLine(Image& image, const RECT& clip, std::span<const D_DOT> points, Color color) {
  const Grid grid(image, clip);

  for (size_t i = 1; i < points.size(); ++i) {
    D_DOT a = points[i - 1];
    D_DOT b = points[i];
    if (!(kReachable.Contains(a) && kReachable.Contains(b)) && !ClipSegment(a, b, kReachable)) continue;

    if (std::abs(b.x - a.x) >= std::abs(b.y - a.y)) {
      StepSmooth(grid, a, b, color);
    } else {
      StepSmooth(grid.Transposed(), {a.y, a.x}, {b.y, b.x}, color);
    }
  }
}

}  // namespace lumbra
