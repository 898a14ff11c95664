/*
 * Turns arcs and rectangles into polygons, and keeps one shape in three forms for CQelGeom. The
 * setters build a polygon and pass it to Hold, which checks it and derives the line and the
 * rectangle. SetLine and SetRect then correct the derived form, so they must call Hold first.
 */
#include "common/data/geometry/geom.h"

#include <cmath>
#include <numbers>

#include "platform/object/result.h"

namespace lumbra {
namespace {

constexpr double kFullTurn = 2 * std::numbers::pi;
constexpr double kDegree = std::numbers::pi / 180;
constexpr double kShortestArc = 1e-6;
constexpr double kAngleTolerance = 1e-8;
constexpr double kMostPoints = 1e7;

bool IsStartOfTurn(double angle) {
  return std::abs(angle) <= kAngleTolerance || std::abs(angle - kFullTurn) <= kAngleTolerance;
}

}  // namespace

bool ArcToPolygon(double step, const D_DOT* centre, double radius, double start_angle, double end_angle, bool clockwise,
                  CPolygon* out) {
  if (!centre || !out || !(step > 0) || !std::isfinite(start_angle) || !std::isfinite(end_angle)) return false;

  // Adds the whole turns that bring the end past the start: from 3 to 1 becomes 3 to about 7.28.
  if (end_angle < start_angle) end_angle += std::ceil((start_angle - end_angle) / kFullTurn) * kFullTurn;
  const double sweep = end_angle - start_angle;
  // Kept as a double so that a huge or infinite quotient can be refused before the loop counts to
  // it. From angle 0, a sweep of 1 in steps of 0.3 gives 3 points, at 0, 0.3 and 0.6.
  const double count = std::trunc(sweep / step);
  if (!(sweep > kShortestArc && count >= 1 && count <= kMostPoints)) return false;

  std::vector<D_DOT> ring;
  for (int i = 0; i < count; ++i) {
    const double angle = clockwise ? end_angle - i * step : start_angle + i * step;
    ring.push_back({centre->x + radius * std::cos(angle), centre->y + radius * std::sin(angle)});
  }
  if (IsStartOfTurn(start_angle) && IsStartOfTurn(end_angle)) ring.back() = ring.front();

  *out = CPolygon(ring);
  return true;
}

bool CSRectToPolygon(const D_RECT* rect, CPolygon* polygon) {
  if (!rect || !polygon) return false;
  *polygon = CPolygon(*rect);
  return true;
}

bool CQelGeom::SetCircle(const D_DOT* centre, double radius) {
  CPolygon circle;
  if (!ArcToPolygon(kDegree, centre, radius, 0, kFullTurn, false, &circle)) return false;

  centre_ = *centre;
  radius_ = radius;
  return Hold(kCircle, circle);
}

bool CQelGeom::SetPolygon(std::span<const D_DOT> ring) { return Hold(kPolygon, CPolygon(ring)); }

bool CQelGeom::SetPolygon(const CPolygon* polygon) { return polygon && Hold(kPolygon, *polygon); }

bool CQelGeom::SetLine(const CVarLine* line) {
  if (!line || line->xy.empty()) return false;

  std::vector<D_DOT> ring = line->xy;
  ring.push_back(ring.front());
  Hold(kLine, CPolygon(ring));
  // Hold took the closing point into the line as well; the line itself has to stay as it was
  // given.
  line_.xy.pop_back();
  return true;
}

bool CQelGeom::SetRect(const D_RECT* rect) {
  if (!rect) return false;

  Hold(kRectangle, CPolygon(*rect));
  rect_ = *rect;
  return true;
}

bool CQelGeom::GetPolygon(CPolygon* out) const { return Give(out, polygon_) == S_OK; }

bool CQelGeom::GetLine(CVarLine* out) const { return Give(out, line_) == S_OK; }

bool CQelGeom::GetRect(D_RECT* out) const { return Give(out, rect_) == S_OK; }

bool CQelGeom::Hold(Kind kind, const CPolygon& polygon) {
  // The first ring's count must lie within the points, or the range copied into the line below
  // would run past them.
  if (polygon.ne.empty() || polygon.ne.front() < 1 || polygon.ne.front() > std::ssize(polygon.xy)) return false;

  kind_ = kind;
  polygon_ = polygon;
  line_ = CVarLine({polygon.xy.begin(), polygon.xy.begin() + polygon.ne.front()});
  rect_ = polygon.CalRect();
  return true;
}

}  // namespace lumbra
