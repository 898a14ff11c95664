/*
 * Builds cached features from several geometry forms: a single line or polygon is wrapped as a
 * collection of one, so that the constructors taking collections do the work.
 */
#include "mapcache/cached_vector.h"

namespace lumbra {
namespace {

CMultiLine OneLine(const CAnyLine& line) {
  CMultiLine lines;
  lines.lines.push_back(line);
  return lines;
}

CMultiPolygon OnePolygon(const CAnyPolygon& polygon) {
  CMultiPolygon polygons;
  polygons.polygons.push_back(polygon);
  return polygons;
}

}  // namespace

bool CQelCachedVector::SetLabel(std::string_view text) {
  label = text;
  return true;
}

CQelCachedPoint::CQelCachedPoint(ObjectId id, int32_t symbol, D_DOT point)
    : CQelCachedVector(id, symbol), points(point) {
  // The one constructor here that sets bounds. For the others the creator has to fill rect before
  // IsRectIntersect can give a useful answer.
  rect = D_RECT::Around(point);
}

CQelCachedPoint::CQelCachedPoint(ObjectId id, int32_t symbol, const CPoints& points)
    : CQelCachedVector(id, symbol), points(points) {}

CQelCachedLine::CQelCachedLine(ObjectId id, int32_t symbol, const CAnyLine& line)
    : CQelCachedLine(id, symbol, OneLine(line)) {}

CQelCachedLine::CQelCachedLine(ObjectId id, int32_t symbol, const CPolyLine& lines)
    : CQelCachedVector(id, symbol), parts(lines) {}

CQelCachedLine::CQelCachedLine(ObjectId id, int32_t symbol, const CMultiLine& lines) : CQelCachedVector(id, symbol) {
  Paths runs;
  lines.AppendTo(runs);
  parts.ne = std::move(runs.ne);
  // Copied point by point because only x and y are carried over; any further coordinate keeps its
  // default.
  for (const D_DOT& point : runs.xy) parts.xyz.push_back({point.x, point.y});
}

CQelCachedReg::CQelCachedReg(ObjectId id, int32_t symbol, const CAnyPolygon& polygon)
    : CQelCachedReg(id, symbol, OnePolygon(polygon)) {}

}  // namespace lumbra
