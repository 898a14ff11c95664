/*
 * Places labels greedily on a grid of small cells over the painter's clip, where a taken cell
 * blocks later labels. Each kind of feature gets a cheap test for room, then its text is fetched
 * and measured, and a few candidate positions go to `TryToDraw` until one fits; without a fit the
 * feature stays unlabelled. Cells are not released again, so areas to keep clear must be reserved
 * before the labels are placed, and the order of calls decides who wins.
 */
#include "platform/display/labels/label_placer.h"

#include <algorithm>

#include "platform/display/raster/clipping.h"
#include "platform/display/raster/placement.h"

namespace lumbra {
namespace {

// In pixels.
constexpr int kCellSize = 3;
constexpr double kGap = 2;

/// A stretch counts as straight while its ends lie at least this share of its length apart.
constexpr double kStraightness = 0.97;

D_RECT BoundsOf(const Paths& paths) {
  D_RECT bounds = D_RECT::Nothing();
  for (const D_DOT point : paths.xy) bounds.Include(point);
  return bounds;
}

/// The widest stretch in view of the level line at `y` that lies inside the rings, as a rectangle without height.
D_RECT WidestInside(const Paths& rings, double y, const D_RECT& view) {
  std::vector<double> crossings;
  rings.ForEachRun([&](std::span<const D_DOT> ring) {
    for (size_t i = 0; i < ring.size(); ++i) {
      const D_DOT a = ring[i];
      const D_DOT b = ring[(i + 1) % ring.size()];
      // The half-open test counts a vertex on the level once where the ring passes through it, and
      // twice or not at all where the ring only touches it, so the sorted crossings pair up as
      // entry and exit. It also skips level edges, which would divide by zero.
      if ((a.y <= y) != (b.y <= y)) crossings.push_back(Between(a, b, (y - a.y) / (b.y - a.y)).x);
    }
  });
  // A NaN would break the ordering that the sort relies on.
  std::erase_if(crossings, [](double x) { return std::isnan(x); });
  std::ranges::sort(crossings);

  D_RECT widest{0, y, 0, y};
  for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
    const D_RECT inside = view.Intersection({crossings[i], y, crossings[i + 1], y});
    if (inside.Width() > widest.Width()) widest = inside;
  }
  return widest;
}

}  // namespace

LabelPlacer::LabelPlacer(Painter& painter)
    : painter_(painter),
      view_(BoxOf(painter.clip())),
      columns_(painter.clip().right / kCellSize + 1),
      taken_(static_cast<size_t>(columns_) * (painter.clip().bottom / kCellSize + 1)) {}

RECT LabelPlacer::CellsOf(const D_RECT& rect) const {
  if (!rect.IsValid() || !view_.Intersects(rect)) return {};

  const D_RECT seen = view_.Intersection(rect);
  const auto cell = [](double pixel) { return static_cast<int32_t>(pixel / kCellSize); };
  // Right and bottom are exclusive: pixels 4 to 10 touch cells 1 to 3, which gives 1 and 4.
  return {cell(seen.xmin), cell(seen.ymin), cell(seen.xmax) + 1, cell(seen.ymax) + 1};
}

void LabelPlacer::Reserve(const D_RECT& rect) {
  const RECT cells = CellsOf(rect);
  for (int row = cells.top; row < cells.bottom; ++row) {
    std::fill_n(taken_.begin() + row * columns_ + cells.left, cells.right - cells.left, true);
  }
}

bool LabelPlacer::IsFree(const D_RECT& rect) const {
  if (!view_.Contains(rect)) return false;

  const RECT cells = CellsOf(rect);
  for (int row = cells.top; row < cells.bottom; ++row) {
    for (int column = cells.left; column < cells.right; ++column) {
      if (taken_[row * columns_ + column]) return false;
    }
  }
  return true;
}

bool LabelPlacer::TryToDraw(D_DOT center, const std::string& text, const D_RECT& upright_box, const TextStyle& style) {
  // A slanted label takes a chain of squares, since one box around it would claim far more than it covers.
  const Placement place(center, style.angle);
  // A box 40 wide and 12 high is cut into pieces 12, 12, 12 and 4 wide. The least step of one
  // pixel keeps the loop moving when the height is zero.
  std::vector<D_RECT> boxes;
  for (D_RECT piece = upright_box; piece.xmin < upright_box.xmax; piece.xmin = piece.xmax) {
    piece.xmax = std::min(piece.xmin + std::max(upright_box.Height(), 1.0), upright_box.xmax);
    boxes.push_back(place.Bounds(piece));
    if (!IsFree(boxes.back())) return false;
  }

  // Only once every piece has passed, since neighbouring pieces can share cells and would block
  // each other, and a failed try must leave no mark.
  for (const D_RECT& box : boxes) Reserve(box.Grown(kGap));
  painter_.DrawText({std::round(center.x), std::round(center.y)}, text, style);
  return true;
}

void LabelPlacer::LabelPoint(D_DOT point, double clearance, const Text& text, TextStyle style) {
  constexpr D_DOT kSides[] = {{1, 0}, {-1, 0}, {0, -1}, {0, 1}};
  // One pixel more than a cell, so that the label does not start in the last cell reserved for a
  // symbol that reaches out to `clearance`.
  const double distance = clearance + kCellSize + 1;
  const auto starts_free = [&](D_DOT side) {
    return IsFree(D_RECT::Around({point.x + side.x * distance, point.y + side.y * distance}));
  };
  // A label on any side would begin at the point tested there, so when all four are taken the text
  // need not be fetched.
  if (std::ranges::none_of(kSides, starts_free)) return;

  style.anchor = TextAnchor::kCenter;
  const std::string words = text();
  const D_RECT box = MeasureText(words, style);
  for (const D_DOT side : kSides) {
    const D_DOT center{point.x + side.x * (distance + box.xmax), point.y + side.y * (distance + box.ymax)};
    if (words.empty() || TryToDraw(center, words, box, style)) return;
  }
}

void LabelPlacer::LabelLine(const Paths& parts, double clearance, const Text& text, TextStyle style) {
  const D_RECT seen = view_.Intersection(BoundsOf(parts));
  if (!seen.IsValid() || std::max(seen.Width(), seen.Height()) < style.height) return;

  std::vector<D_DOT> run;
  parts.ForEachRun([&](std::span<const D_DOT> part) {
    if (std::vector<D_DOT> longest = LongestVisibleRun(part, view_); LengthOf(longest) > LengthOf(run)) run = longest;
  });

  style.anchor = TextAnchor::kCenter;
  const std::string words = text();
  const D_RECT box = MeasureText(words, style);
  const double room = LengthOf(run) - box.Width();
  if (words.empty() || !(room > 0)) return;

  // The shares slide the label along the spare length: on a run of 100 with a label of 40 the room
  // is 60, and 0.5 puts it from 30 to 70.
  for (const double share : {0.5, 0.25, 0.75, 0.0, 1.0}) {
    D_DOT start = StationAt(run, room * share).point;
    D_DOT end = StationAt(run, room * share + box.Width()).point;
    if (Distance(start, end) < box.Width() * kStraightness) continue;

    // Text runs from left to right, and upward on a vertical stretch, where the smaller window y
    // is the higher one.
    if (std::pair(start.x, end.y) > std::pair(end.x, start.y)) std::swap(start, end);
    style.angle = DegreesOf({end.x - start.x, end.y - start.y});
    const Placement place(Between(start, end, 0.5), style.angle);
    for (const double side : {1, -1}) {
      if (TryToDraw(place({0, side * (clearance + box.ymax)}), words, box, style)) return;
    }
  }
}

void LabelPlacer::LabelRegion(const Paths& rings, const Text& text, TextStyle style) {
  const D_RECT seen = view_.Intersection(BoundsOf(rings));
  if (!(std::min(seen.Width(), seen.Height()) >= style.height)) return;

  style.anchor = TextAnchor::kCenter;
  const std::string words = text();
  const D_RECT box = MeasureText(words, style);
  for (const double share : {0.5, 0.3, 0.7}) {
    const D_RECT inside = WidestInside(rings, seen.ymin + seen.Height() * share, view_);
    if (words.empty() || (inside.Width() >= box.Width() && TryToDraw(inside.Centre(), words, box, style))) return;
  }
}

}  // namespace lumbra
