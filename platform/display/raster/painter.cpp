/*
 * Turns lines, polygons, texts and images into blended pixels within the clip of one image. Filled
 * shapes and wide lines take one path: Begin empties the shared rasterizer, rings or strokes are
 * added, and a sweep hands back coverage to be blended with the colour. Thin lines and images go
 * to the pixels without it. State keeps the clip, opacity and smoothing that the drawing calls
 * share; the constructor and SetClip hold the clip within the image, on which the direct row
 * access relies.
 */
#include "platform/display/raster/painter.h"

#include <algorithm>
#include <cmath>

#include "platform/display/raster/blend.h"
#include "platform/display/raster/clipping.h"
#include "platform/display/raster/placement.h"
#include "platform/display/raster/rasterizer.h"
#include "platform/display/raster/text_layout.h"
#include "platform/display/raster/thin_line.h"
#include "platform/geometry/shapes.h"

namespace lumbra {
namespace {

/// Wider than any image, and small enough for the rasterizer's arithmetic.
constexpr double kWidestPen = 1 << 15;

using FillRule = Rasterizer::FillRule;

// The number of pieces grows with the root of the radius: 100 gives 80, while 30 gives 43, cut to
// 40. A multiple of four puts points at the circle's four extremes. A radius that is not above 0
// gives 4 pieces.
std::vector<D_DOT> SmoothCircle(D_DOT center, double radius) {
  const double pieces = radius > 0 ? std::clamp(8 * std::sqrt(radius), 12.0, 720.0) : 4;
  return CircleRing(center, radius, static_cast<int>(pieces) / 4 * 4);
}

/// The share of the pixel at `point` that a hatching through the origin covers.
double HatchCoverage(D_DOT point, D_DOT direction, double spacing, const Pen& pen) {
  if (pen.dashes.size() >= 2) {
    const double period = pen.dashes[0] + pen.dashes[1];
    const double along = point.x * direction.x + point.y * direction.y;
    // Rounding down keeps the pattern even on both sides of the origin: with a dash of 4 and a gap
    // of 2, a place at -1 counts as 5 and falls in the gap. Dashes after the first pair are
    // ignored.
    if (along - period * std::floor(along / period) > pen.dashes[0]) return 0;
  }

  const double across = point.y * direction.x - point.x * direction.y;
  // The distance to the nearest line: with a spacing of 10, a place 27 across lies 3 from the line
  // at 30.
  const double distance = std::abs(across - spacing * std::nearbyint(across / spacing));
  const double coverage = std::max(pen.width, 1.0) / 2 + 0.5 - distance;
  // A spacing of 0 makes the coverage not a number, which fails this comparison and so draws
  // nothing.
  return coverage > 0 ? std::min(coverage, 1.0) : 0;
}

/// The colour at a place of the image, between its four nearest pixels.
Color Sample(const Image& image, D_DOT place) {
  // Pixel middles lie at halves, so place 2.25 becomes 1.75: a quarter of pixel 1 and three
  // quarters of pixel 2. The image must not be empty, or the upper limit would fall below the
  // lower.
  const double x = std::clamp(place.x - 0.5, 0.0, image.width() - 1.0);
  const double y = std::clamp(place.y - 0.5, 0.0, image.height() - 1.0);
  const int left = static_cast<int>(x);
  const int top = static_cast<int>(y);

  // Weighting by alpha keeps the colour of transparent pixels out of their neighbours.
  double red = 0, green = 0, blue = 0, alpha = 0;
  for (const int row : {top, top + 1}) {
    for (const int column : {left, left + 1}) {
      const double share = (1 - std::abs(x - column)) * (1 - std::abs(y - row));
      // On the last column or row the neighbour's share is 0, and this skip keeps it from being
      // read outside the image.
      if (share <= 0) continue;

      const Color pixel = image.at(column, row);
      const double weight = share * pixel.alpha;
      red += weight * pixel.red;
      green += weight * pixel.green;
      blue += weight * pixel.blue;
      alpha += weight;
    }
  }
  if (alpha == 0) return kTransparent;

  const auto byte = [](double value) { return static_cast<uint8_t>(value + 0.5); };
  return {byte(red / alpha), byte(green / alpha), byte(blue / alpha), byte(alpha)};
}

}  // namespace

struct Painter::State {
  Image& image;
  RECT clip;
  bool antialiased = false;
  unsigned opacity = kOpaque;
  Rasterizer rasterizer;

  Color Faded(Color color) const {
    if (opacity != kOpaque) color.alpha = MultiplyAlpha(color.alpha, opacity);
    return color;
  }

  static unsigned Sharpened(unsigned coverage, bool smooth) {
    if (smooth) return coverage;
    return coverage > kOpaque / 2 ? kOpaque : 0;
  }

  void DrawThinLine(std::span<const D_DOT> points, Color color) {
    // The namespace is spelled out because this method hides the free function of the same name.
    lumbra::DrawThinLine(image, clip, points, Faded(color), antialiased);
  }

  // These two stay out of line, so that the plain thin line pays nothing for them.
  [[gnu::noinline]] void DrawThinDashes(std::span<const D_DOT> points, const Pen& pen) {
    ForEachVisibleRun(points, BoxOf(clip).Grown(1), pen.dashes,
                      [&](std::span<const D_DOT> dash) { DrawThinLine(dash, pen.color); });
  }

  [[gnu::noinline]] void DrawWideLine(std::span<const D_DOT> points, Pen pen) {
    pen.width = std::min(pen.width, kWidestPen);
    rasterizer.Begin(clip, FillRule::kNonZero);
    AddStrokes(points, pen);
    PaintShape(pen.color, antialiased);
  }

  // Starts a new shape itself. A count that the remaining points do not cover ends the list but
  // keeps the earlier rings: with 7 points and sizes 4 and 5, the first ring is still painted.
  void AddRings(std::span<const D_DOT> points, std::span<const int32_t> ring_sizes, FillRule rule) {
    rasterizer.Begin(clip, rule);
    if (ring_sizes.empty()) return rasterizer.AddRing(points);

    for (const int32_t size : ring_sizes) {
      if (size < 0 || static_cast<size_t>(size) > points.size()) return;
      rasterizer.AddRing(points.first(size));
      points = points.subspan(size);
    }
  }

  // The caller calls Begin, so that several lines can join into one shape. The margin keeps the
  // caps at cut ends out of sight: a pen of 10 is cut 20 pixels outside the clip, and a round cap
  // reaches 5.
  void AddStrokes(std::span<const D_DOT> points, const Pen& pen) {
    ForEachVisibleRun(points, BoxOf(clip).Grown(2 * pen.width), pen.dashes,
                      [&](std::span<const D_DOT> run) { rasterizer.AddStroke(run, pen); });
  }

  /// Paints the shape that the rasterizer holds.
  void PaintShape(Color color, bool smooth) {
    const struct {
      Color color;
      bool smooth;
    } ink{Faded(color), smooth};

    rasterizer.Sweep([this, &ink](int x, int y, int length, std::span<const uint8_t> coverage) {
      Color* const pixels = image.row(y) + x;
      const bool uniform = coverage.size() == 1;
      // A single coverage value stands for the whole stretch. When it and the colour are both
      // opaque, nothing beneath shows through and the pixels can be overwritten.
      if (uniform && ink.color.alpha == kOpaque && coverage[0] == kOpaque) {
        std::fill_n(pixels, length, ink.color);
        return;
      }
      for (int i = 0; i < length; ++i) {
        Blend(pixels[i], ink.color, MultiplyAlpha(Sharpened(coverage[uniform ? 0 : i], ink.smooth), ink.color.alpha));
      }
    });
  }
};

Painter::Painter(Image& image) : state_(std::make_unique<State>(image, RECT{0, 0, image.width(), image.height()})) {}

// Defined here because destroying the pointer needs the complete State.
Painter::~Painter() = default;

Image& Painter::image() { return state_->image; }

void Painter::SetClip(const RECT& clip) {
  const int left = std::clamp(clip.left, 0, image().width());
  const int top = std::clamp(clip.top, 0, image().height());
  // Limiting the far edges by the near ones turns a reversed rectangle into an empty one: left 80
  // and right 50 become 80 and 80.
  state_->clip = {left, top, std::clamp(clip.right, left, image().width()),
                  std::clamp(clip.bottom, top, image().height())};
}

const RECT& Painter::clip() const { return state_->clip; }

void Painter::SetAntialiased(bool antialiased) { state_->antialiased = antialiased; }

bool Painter::antialiased() const { return state_->antialiased; }

void Painter::SetOpacity(double opacity) { state_->opacity = std::lround(std::clamp(opacity, 0.0, 1.0) * kOpaque); }

void Painter::DrawPolyline(std::span<const D_DOT> points, const Pen& pen) {
  // A pen of 1.2 is drawn as a wide line with smoothing and as a thin one without it.
  const double widest_thin_pen = antialiased() ? 1 : 1.5;
  if (pen.width > widest_thin_pen) {
    state_->DrawWideLine(points, pen);
  } else if (pen.dashes.empty()) {
    state_->DrawThinLine(points, pen.color);
  } else {
    state_->DrawThinDashes(points, pen);
  }
}

void Painter::DrawPolylines(std::span<const D_DOT> points, std::span<const int32_t> runs, const Pen& pen) {
  // Must match the limit in DrawPolyline, or the same pen would look different when lines are
  // drawn together.
  const double widest_thin_pen = antialiased() ? 1 : 1.5;
  if (pen.width > widest_thin_pen || !pen.dashes.empty()) {
    return ForEachRun(points, runs, [&](std::span<const D_DOT> run) { DrawPolyline(run, pen); });
  }
  DrawThinLines(state_->image, state_->clip, points, runs, state_->Faded(pen.color), antialiased());
}

void Painter::FillPolygon(std::span<const D_DOT> points, std::span<const int32_t> ring_sizes, Color color) {
  state_->AddRings(points, ring_sizes, FillRule::kEvenOdd);
  state_->PaintShape(color, antialiased());
}

void Painter::HatchPolygon(std::span<const D_DOT> points, std::span<const int32_t> ring_sizes, double angle,
                           double spacing, const Pen& pen) {
  if (points.empty()) return;

  // Through the middle of a pixel, level lines are crisp.
  const D_DOT origin{std::floor(points[0].x), std::floor(points[0].y)};
  // The placement flips y, so 90 degrees gives about (0, -1), which points up in the window.
  const D_DOT direction = Placement({}, angle)({1, 0});
  const Color color = state_->Faded(pen.color);
  const bool smooth = antialiased();

  state_->AddRings(points, ring_sizes, FillRule::kEvenOdd);
  state_->rasterizer.Sweep([&](int x, int y, int length, std::span<const uint8_t> coverage) {
    Color* const pixels = image().row(y) + x;
    for (int i = 0; i < length; ++i) {
      const double share = HatchCoverage({x + i - origin.x, y - origin.y}, direction, spacing, pen);
      // The line's share scales the polygon's coverage before sharpening, so without smoothing a
      // pixel is painted or left by the two together.
      const auto covered = static_cast<unsigned>(share * coverage[coverage.size() == 1 ? 0 : i]);
      Blend(pixels[i], color, MultiplyAlpha(State::Sharpened(covered, smooth), color.alpha));
    }
  });
}

void Painter::FillRect(const D_RECT& rect, Color color) { FillPolygon(CPolygon(rect).xy, {}, color); }

void Painter::DrawRect(const D_RECT& rect, const Pen& pen) {
  // A copy, since the corners are to be pointed whatever join the caller's pen has.
  Pen cornered = pen;
  cornered.join = LineJoin::kMiter;
  DrawPolyline(CPolygon(rect).xy, cornered);
}

void Painter::FillCircle(D_DOT center, double radius, Color color) {
  FillPolygon(SmoothCircle(center, radius), {}, color);
}

void Painter::DrawCircle(D_DOT center, double radius, const Pen& pen) {
  DrawPolyline(SmoothCircle(center, radius), pen);
}

void Painter::DrawText(D_DOT position, std::string_view text, const TextStyle& style) {
  // Written this way round, the test also turns away a height that is not a number.
  if (!(style.height > 0)) return;

  const TextLayout layout(text, style);
  // Comes before the outline is built, so a text out of sight costs no more than its layout.
  if (!Placement(position, style.angle).Bounds(layout.box()).Grown(style.height).Intersects(BoxOf(clip()))) return;
  const Paths outline = layout.Outline(position);

  if (style.halo_width > 0) {
    // A stroke lies half on either side of the outline, so a halo of 2 needs a pen of 4. The inner
    // half is covered by the text, which must be painted afterwards.
    const Pen halo{.width = std::min(2 * style.halo_width, kWidestPen)};
    state_->rasterizer.Begin(clip(), FillRule::kNonZero);
    // All strokes go into one shape, so a translucent halo does not darken where they overlap.
    outline.ForEachRun([&](std::span<const D_DOT> ring) { state_->AddStrokes(ring, halo); });
    state_->PaintShape(style.halo_color, true);
  }

  state_->AddRings(outline.xy, outline.ne, FillRule::kNonZero);
  state_->PaintShape(style.color, true);
}

void Painter::DrawImage(const Image& source, POINT corner) {
  const RECT area = clip();
  const unsigned opacity = state_->opacity;
  // The sum is taken in 64 bits because a corner near the largest int32_t plus the width would
  // overflow.
  const int64_t right = std::min<int64_t>(area.right, int64_t{corner.x} + source.width());
  const int64_t bottom = std::min<int64_t>(area.bottom, int64_t{corner.y} + source.height());

  for (int y = std::max(area.top, corner.y); y < bottom; ++y) {
    const Color* const from = source.row(y - corner.y);
    Color* const to = image().row(y);
    // With a corner at -3 and a clip from 0, drawing starts at source column 3.
    for (int x = std::max(area.left, corner.x); x < right; ++x) {
      const Color pixel = from[x - corner.x];
      if (pixel.alpha > 0) Blend(to[x], pixel, MultiplyAlpha(pixel.alpha, opacity));
    }
  }
}

void Painter::DrawImage(const Image& source, const D_RECT& target) {
  const D_RECT area = target.Intersection(BoxOf(clip()));
  // Source pixels per target pixel: 100 over 50 gives 2. A target without width or height gives an
  // infinite step, which the next line turns away.
  const D_DOT step{source.width() / target.Width(), source.height() / target.Height()};
  if (source.empty() || !area.IsValid() || !IsFinite(step) || !IsFinite({target.xmin, target.ymin})) return;

  // A pixel belongs to the rectangle that holds its middle, so that tiles neither overlap nor leave a gap.
  const auto first_pixel = [](double edge) { return static_cast<int>(std::ceil(edge - 0.5)); };
  // An edge at 2.6 gives 3: a tile ending there still has pixel 2, whose middle is 2.5, and the
  // next tile starts with pixel 3.
  const int left = first_pixel(area.xmin);
  const int right = first_pixel(area.xmax);
  for (int y = first_pixel(area.ymin); y < first_pixel(area.ymax); ++y) {
    Color* const pixels = image().row(y);
    for (int x = left; x < right; ++x) {
      // Maps the pixel's middle into the source: with the target at 10 and a step of 2, pixel 10
      // reads place 1.
      const Color pixel = Sample(source, {(x + 0.5 - target.xmin) * step.x, (y + 0.5 - target.ymin) * step.y});
      Blend(pixels[x], pixel, MultiplyAlpha(pixel.alpha, state_->opacity));
    }
  }
}

}  // namespace lumbra
