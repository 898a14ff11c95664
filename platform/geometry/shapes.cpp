/*
 * Computes the bounds of shapes and flattens them into Paths. AppendTo is the common route: a
 * shape with parts hands the same Paths to each of them, and they add their runs behind what is
 * already there. The base CalRect measures such a list, while forms that can do without building
 * one override it. Curves enter as the pieces from FlattenCurve, so their bounds are those of the
 * pieces.
 */
#include "platform/geometry/shapes.h"

#include "platform/geometry/curves.h"

namespace lumbra {
namespace {

D_RECT BoundsOfPoints(const auto& points) {
  // Starting from infinite, inverted bounds lets the first point set all four edges: (1,5) and
  // (4,2) give 1, 2, 4, 5.
  D_RECT bounds = D_RECT::Nothing();
  for (const auto& point : points) bounds.Include(D_DOT{point.x, point.y});
  return bounds;
}

D_RECT BoundsOfParts(const auto& parts) {
  D_RECT bounds = D_RECT::Nothing();
  // An empty part returns the inverted bounds and leaves the union unchanged.
  for (const auto& part : parts) bounds.Include(part.CalRect());
  return bounds;
}

}  // namespace

GeomFamily FamilyOf(GeomType type) {
  if (type == GeomType::kPoints) return GeomFamily::kPoint;
  const bool region = type == GeomType::kPolygon || type == GeomType::kAnyPolygon || type == GeomType::kMultiPolygon;
  // Whatever is not listed above counts as a line, so a new region type has to be added to the
  // test.
  return region ? GeomFamily::kRegion : GeomFamily::kLine;
}

void Paths::Clear() {
  xy.clear();
  ne.clear();
}

void Paths::Add(std::span<const D_DOT> run) {
  // An empty run gets no count, because visitors may call front() and back() on the runs they
  // receive.
  if (run.empty()) return;
  xy.insert(xy.end(), run.begin(), run.end());
  ne.push_back(static_cast<int32_t>(run.size()));
}

D_RECT CGeomBase::CalRect() const {
  Paths paths;
  AppendTo(paths);
  return BoundsOfPoints(paths.xy);
}

void CPoints::AppendTo(Paths& paths) const {
  for (const D_3DOT& point : xyz) paths.xy.push_back({point.x, point.y});
  // Each point gets a count of 1, so that it forms a run of its own.
  paths.ne.insert(paths.ne.end(), xyz.size(), 1);
}

D_RECT CPoints::CalRect() const { return BoundsOfPoints(xyz); }

D_RECT CVarLine::CalRect() const { return BoundsOfPoints(xy); }

void CPolyLine::AppendTo(Paths& paths) const {
  ForEachRun(xyz, ne, [&](std::span<const D_3DOT> run) {
    for (const D_3DOT& point : run) paths.xy.push_back({point.x, point.y});
    if (!run.empty()) paths.ne.push_back(static_cast<int32_t>(run.size()));
  });
}

void CAnyLine::AppendTo(Paths& paths) const {
  kind == LineKind::kStraight ? paths.Add(line.xy) : paths.Add(FlattenCurve(kind, p));
}

D_RECT CAnyLine::CalRect() const { return kind == LineKind::kStraight ? line.CalRect() : CGeomBase::CalRect(); }

// Heights survive only for straight lines; a flattened curve comes back with z empty.
CVarLine CAnyLine::Flattened() const { return kind == LineKind::kStraight ? line : CVarLine(FlattenCurve(kind, p)); }

void CMultiLine::AppendTo(Paths& paths) const {
  for (const CAnyLine& line : lines) line.AppendTo(paths);
}

D_RECT CMultiLine::CalRect() const { return BoundsOfParts(lines); }

CPolygon::CPolygon(const D_RECT& r) {
  const D_DOT ring[] = {{r.xmin, r.ymin}, {r.xmax, r.ymin}, {r.xmax, r.ymax}, {r.xmin, r.ymax}, {r.xmin, r.ymin}};
  Add(ring);
}

void CPolygon::AppendTo(Paths& paths) const {
  ForEachRun([&](std::span<const D_DOT> ring) { paths.Add(ring); });
}

bool CPolygon::Set(std::span<const D_DOT> points, std::span<const int32_t> ring_sizes) {
  // Rings are gathered apart and moved in at the end, so a refusal changes nothing. With six
  // points and sizes 4 and 3, the first ring leaves two points and the second is refused. Surplus
  // points are ignored, and a size of 0 adds no ring.
  Paths rings;
  for (const int32_t size : ring_sizes) {
    if (size < 0 || static_cast<size_t>(size) > points.size()) return false;
    rings.Add(points.first(size));
    points = points.subspan(size);
  }
  if (rings.ne.empty()) return false;

  static_cast<Paths&>(*this) = std::move(rings);
  return true;
}

CAnyPolygon::CAnyPolygon(const CPolygon& polygon) {
  polygon.ForEachRun([&](std::span<const D_DOT> ring) { lines.emplace_back(std::vector(ring.begin(), ring.end())); });
  // Each ring becomes a single straight line, hence a count of 1 for each.
  ne.assign(lines.size(), 1);
}

void CAnyPolygon::AppendTo(Paths& paths) const {
  ForEachRun(lines, ne, [&](std::span<const CAnyLine> ring) {
    const size_t runs_before = paths.ne.size();
    const size_t points_before = paths.xy.size();
    for (const CAnyLine& line : ring) line.AppendTo(paths);

    // The lines each added a run, but a ring must be one. Their counts are dropped while the
    // points stay, and one count covers them all: lines of 3 and 2 points leave 5. Visitors would
    // otherwise treat every line as a ring.
    paths.ne.resize(runs_before);
    if (paths.xy.size() > points_before) paths.ne.push_back(static_cast<int32_t>(paths.xy.size() - points_before));
  });
}

D_RECT CAnyPolygon::CalRect() const { return BoundsOfParts(lines); }

void CMultiPolygon::AppendTo(Paths& paths) const {
  for (const CAnyPolygon& polygon : polygons) polygon.AppendTo(paths);
}

D_RECT CMultiPolygon::CalRect() const { return BoundsOfParts(polygons); }

const CGeomBase& Shape::get() const {
  // The explicit return type keeps this a reference to the held form; it stays valid only until
  // Become switches to another.
  return Visit([](const CGeomBase& geometry) -> const CGeomBase& { return geometry; });
}

}  // namespace lumbra
