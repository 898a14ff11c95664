/*
 * Cuts lines and rings to a box and measures positions along lines. Segments and rings are cut
 * against the four edges in turn, each cut working on what the one before left.
 * `ForEachVisibleRun` chains the cut segments into unbroken runs and, when the pattern is coarse
 * enough, splits these into dashes. A visitor may be handed a buffer that is reused afterwards, so
 * `LongestVisibleRun` copies what it keeps.
 */
#include "platform/display/raster/clipping.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <utility>

namespace lumbra {
namespace {

/// A finer pattern would look solid, and cost a run for less than a pixel.
constexpr double kShortestDashPeriod = 2;

/// One side of a box.
struct Edge {
  double D_DOT::*across;
  double D_DOT::*along;
  double position;
  // 1 where larger coordinates lie inside and -1 where smaller ones do, so one comparison serves
  // opposite sides.
  double inward;

  bool Holds(D_DOT point) const { return (point.*across - position) * inward >= 0; }

  /// Measures from the nearer end and in halves, so that a huge coordinate neither swamps the other nor overflows.
  D_DOT Crossing(D_DOT a, D_DOT b) const {
    if (std::abs(a.*across - position) > std::abs(b.*across - position)) std::swap(a, b);
    // Callers ask only when the ends lie on different sides, which keeps the divisor from zero.
    // From (-4, 0) to (12, 8) at x = 0 the share is 2 / 8, and y becomes 0 + 4 * 0.25 * 2 = 2.
    const double share = (position / 2 - a.*across / 2) / (b.*across / 2 - a.*across / 2);

    D_DOT crossing;
    crossing.*across = position;
    crossing.*along = a.*along + (b.*along / 2 - a.*along / 2) * share * 2;
    return crossing;
  }
};

std::array<Edge, 4> EdgesOf(const D_RECT& box) {
  return {{{&D_DOT::x, &D_DOT::y, box.xmin, 1},
           {&D_DOT::x, &D_DOT::y, box.xmax, -1},
           {&D_DOT::y, &D_DOT::x, box.ymin, 1},
           {&D_DOT::y, &D_DOT::x, box.ymax, -1}}};
}

/// Visits the dashes of a run that starts `offset` into the pattern.
void ForEachDash(std::span<const D_DOT> run, double offset, std::span<const double> dashes, const RunVisitor& visit) {
  size_t index = 0;
  // The distance from the current vertex to the end of the current dash or gap; even indexes are
  // dashes. With dashes {6, 2} and offset 7 it goes from -1 to 1, which is inside the gap.
  double left = dashes[0] - offset;
  const auto advance = [&] { left += dashes[++index % dashes.size()]; };
  const auto in_dash = [&] { return index % 2 == 0; };
  while (left <= 0) advance();

  std::vector<D_DOT> dash{run[0]};
  for (size_t i = 1; i < run.size(); ++i) {
    const double length = Distance(run[i - 1], run[i]);
    for (; left < length; advance()) {
      const D_DOT end = Between(run[i - 1], run[i], left / length);
      dash.push_back(end);
      if (in_dash()) visit(dash);
      dash.assign(1, end);
    }
    // Rebased to the next vertex: with {6, 2} from the start, a segment of 10 is cut at 6 and 8,
    // and 4 of the next dash remain.
    left -= length;
    dash.push_back(run[i]);
  }
  if (in_dash()) visit(dash);
}

}  // namespace

RECT PixelsOf(const D_RECT& box) {
  // NaN and negative edges become 0. The cap comes before the cast because converting a double
  // beyond the integer's range is undefined.
  const auto pixel = [](double edge) { return edge > 0 ? static_cast<int32_t>(std::min<double>(edge, INT32_MAX)) : 0; };
  return {pixel(box.xmin), pixel(box.ymin), pixel(box.xmax), pixel(box.ymax)};
}

bool ClipSegment(D_DOT& a, D_DOT& b, const D_RECT& box) {
  if (box.Contains(a) && box.Contains(b)) return true;
  if (!IsFinite(a) || !IsFinite(b)) return false;

  for (const Edge& edge : EdgesOf(box)) {
    const bool holds_a = edge.Holds(a);
    const bool holds_b = edge.Holds(b);
    if (!holds_a && !holds_b) return false;
    // Only the end outside moves. Ends moved for one edge stay moved even if a later edge rejects
    // the segment, so they mean nothing after a false result.
    if (holds_a != holds_b) (holds_a ? b : a) = edge.Crossing(a, b);
  }

  // Between two ends that were both vastly far away, rounding can leave any point at all.
  const D_RECT tolerant = box.Grown(1);
  return tolerant.Contains(a) && tolerant.Contains(b);
}

std::vector<D_DOT> ClipRing(std::span<const D_DOT> ring, const D_RECT& box) {
  if (!std::ranges::all_of(ring, IsFinite)) return {};

  std::vector<D_DOT> kept(ring.begin(), ring.end());
  for (const Edge& edge : EdgesOf(box)) {
    const std::vector<D_DOT> points = std::exchange(kept, {});
    for (size_t i = 0; i < points.size(); ++i) {
      const D_DOT previous = points[(i == 0 ? points.size() : i) - 1];
      // The crossing goes in before the point, which keeps the ring's order. The first point is
      // compared with the last, since the ring is closed.
      if (edge.Holds(previous) != edge.Holds(points[i])) kept.push_back(edge.Crossing(previous, points[i]));
      if (edge.Holds(points[i])) kept.push_back(points[i]);
    }
  }

  // A crossing is exact only across its edge; rounding along it could end just outside the box.
  for (D_DOT& point : kept) point = {std::clamp(point.x, box.xmin, box.xmax), std::clamp(point.y, box.ymin, box.ymax)};
  return kept;
}

void ForEachVisibleRun(std::span<const D_DOT> points, const D_RECT& box, std::span<const double> dashes,
                       const RunVisitor& visit) {
  const double period = std::reduce(dashes.begin(), dashes.end());
  const bool dashed = period >= kShortestDashPeriod && std::isfinite(period);
  if (!dashed && std::ranges::all_of(points, [&](D_DOT point) { return box.Contains(point); })) return visit(points);

  std::vector<D_DOT> run;
  double run_start = 0;
  const auto finish_run = [&] {
    if (run.empty()) return;
    if (dashed) {
      // The pattern counts from the start of the line, hidden parts included, so the dashes stay
      // put on the line when the view moves. With a period of 8, a run that starts 25 along begins
      // 1 into the pattern.
      ForEachDash(run, std::isfinite(run_start) ? std::fmod(run_start, period) : 0, dashes, visit);
    } else {
      visit(run);
    }
    run.clear();
  };

  double walked = 0;
  for (size_t i = 1; i < points.size(); ++i) {
    D_DOT a = points[i - 1];
    D_DOT b = points[i];
    if (ClipSegment(a, b, box)) {
      if (run.empty()) {
        run_start = walked + Distance(points[i - 1], a);
        run.push_back(a);
      }
      run.push_back(b);
    }
    // From a vertex inside the box the next segment goes on with the same run and adds only its
    // end.
    if (!box.Contains(points[i])) finish_run();
    if (dashed) walked += Distance(points[i - 1], points[i]);
  }
  finish_run();
}

double LengthOf(std::span<const D_DOT> points) {
  double length = 0;
  for (size_t i = 1; i < points.size(); ++i) length += Distance(points[i - 1], points[i]);
  return length;
}

Station StationAt(std::span<const D_DOT> points, double distance) {
  for (size_t i = 1; i < points.size(); ++i) {
    const D_DOT a = points[i - 1];
    const D_DOT b = points[i];
    const double length = Distance(a, b);
    // Repeated points give a segment no direction, so they are passed over.
    if (length > 0 && distance <= length) {
      return {Between(a, b, distance / length), {(b.x - a.x) / length, (b.y - a.y) / length}};
    }
    distance -= length;
  }
  // Reached when the distance exceeds the line's length. There must be at least one point.
  return {points.back()};
}

std::vector<D_DOT> LongestVisibleRun(std::span<const D_DOT> points, const D_RECT& box) {
  std::vector<D_DOT> longest;
  ForEachVisibleRun(points, box, {}, [&](std::span<const D_DOT> run) {
    if (LengthOf(run) > LengthOf(longest)) longest.assign(run.begin(), run.end());
  });
  return longest;
}

}  // namespace lumbra
