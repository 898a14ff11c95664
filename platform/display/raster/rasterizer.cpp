/*
 * Turns rings and strokes into runs of pixel coverage with AGG's scanline rasterizer. A shape
 * starts with `Begin`, grows by `AddRing` and `AddStroke`, and is read out by `Sweep`. The clip
 * kept by `Begin` serves both ends: `AddRing` cuts far points by it, and `Sweep` trims the spans
 * to it. The AGG objects live in `Cells` and are used again for the next shape.
 */
#include "platform/display/raster/rasterizer.h"

#include <agg_rasterizer_scanline_aa_nogamma.h>
#include <agg_scanline_p.h>
#include <agg_vcgen_stroke.h>

#include <algorithm>

#include "platform/display/raster/clipping.h"

namespace lumbra {
namespace {

/// Up to this far outside the clip, the rasterizer's own clipping is exact.
constexpr double kSafeMargin = 1 << 20;

agg::line_cap_e CapOf(LineCap cap) {
  if (cap == LineCap::kRound) return agg::round_cap;
  return cap == LineCap::kButt ? agg::butt_cap : agg::square_cap;
}

}  // namespace

struct Rasterizer::Cells {
  agg::rasterizer_scanline_aa_nogamma<agg::rasterizer_sl_clip_dbl> shape;
  agg::scanline32_p8 scanline;
  agg::vcgen_stroke stroker;
};

Rasterizer::Rasterizer() : cells_(std::make_unique<Cells>()) {}

Rasterizer::~Rasterizer() = default;

void Rasterizer::Begin(const RECT& clip, FillRule rule) {
  clip_ = clip;
  // Setting the clip box also resets AGG's rasterizer, which is what drops the previous shape.
  cells_->shape.clip_box(clip.left, clip.top, clip.right, clip.bottom);
  cells_->shape.filling_rule(rule == FillRule::kEvenOdd ? agg::fill_even_odd : agg::fill_non_zero);
}

void Rasterizer::AddRing(std::span<const D_DOT> ring) {
  const D_RECT safe = BoxOf(clip_).Grown(kSafeMargin);
  std::vector<D_DOT> clipped;
  // A ring wholly inside is passed on without a copy. Otherwise `ring` points into `clipped`,
  // which must therefore outlive this branch.
  if (!std::ranges::all_of(ring, [&](D_DOT point) { return safe.Contains(point); })) {
    clipped = ClipRing(ring, safe);
    ring = clipped;
  }
  if (ring.empty()) return;

  cells_->shape.move_to_d(ring[0].x, ring[0].y);
  for (const D_DOT point : ring.subspan(1)) cells_->shape.line_to_d(point.x, point.y);
}

void Rasterizer::AddStroke(std::span<const D_DOT> points, const Pen& pen) {
  agg::vcgen_stroke& stroker = cells_->stroker;
  stroker.remove_all();
  stroker.width(pen.width);
  stroker.line_cap(CapOf(pen.cap));
  stroker.line_join(pen.join == LineJoin::kRound ? agg::round_join : agg::miter_join_round);

  for (const D_DOT point : points) stroker.add_vertex(point.x, point.y, agg::path_cmd_line_to);
  // A closed line such as a, b, c, a gets a join at a instead of two caps; a, b, a has only three
  // points and keeps its caps.
  if (points.size() > 3 && points.front() == points.back()) {
    stroker.add_vertex(0, 0, unsigned{agg::path_cmd_end_poly} | agg::path_flags_close);
  }
  cells_->shape.add_path(stroker);
}

void Rasterizer::Sweep(const SpanVisitor& visit) {
  auto& [shape, scanline, stroker] = *cells_;
  if (!shape.rewind_scanlines()) return;

  scanline.reset(shape.min_x(), shape.max_x());
  while (shape.sweep_scanline(scanline)) {
    if (scanline.y() < clip_.top || scanline.y() >= clip_.bottom) continue;

    auto span = scanline.begin();
    for (unsigned left = scanline.num_spans(); left > 0; --left, ++span) {
      // AGG marks a solid span by a negative length: -12 is twelve pixels that share the one value
      // at `covers`.
      const bool uniform = span->len < 0;
      const int length = std::min(std::abs(span->len), clip_.right - span->x);
      if (length > 0 && span->x >= clip_.left) {
        visit(span->x, scanline.y(), length, {span->covers, static_cast<size_t>(uniform ? 1 : length)});
      }
    }
  }
}

}  // namespace lumbra
