/*
 * Converts shapes between the forms of one family and picks the stored form for a Shape. Assign
 * first tries a plain copy between like forms, then refuses another family. Otherwise LinesOf or
 * PolygonsOf copies the source into a list of parts, and AssignLines or AssignPolygons packs that
 * list into the target. Shape's constructor uses a refusal by Assign to tell one line from
 * several.
 */
#include "platform/geometry/shapes.h"

// Every line converts by way of a CMultiLine and every region by way of a CMultiPolygon.

namespace lumbra {
namespace {

template <class T>
const T& Cast(const CGeomBase& geometry) {
  return static_cast<const T&>(geometry);
}

template <class T>
T& Cast(CGeomBase& geometry) {
  return static_cast<T&>(geometry);
}

CAnyLine LineThrough(std::span<const D_3DOT> points) {
  CAnyLine result;
  for (const D_3DOT& point : points) {
    result.line.xy.push_back({point.x, point.y});
    result.line.z.push_back(point.z);
  }
  // Heights that are all zero are dropped and the line becomes two-dimensional; 0, 0, 5 is kept
  // whole, so that z still matches xy in length.
  if (std::ranges::all_of(result.line.z, [](double z) { return z == 0; })) result.line.z.clear();
  return result;
}

std::vector<CAnyLine> LinesOf(const CGeomBase& geometry) {
  if (geometry.Type() == GeomType::kMultiLine) return Cast<CMultiLine>(geometry).lines;
  if (geometry.Type() == GeomType::kAnyLine) return {Cast<CAnyLine>(geometry)};

  std::vector<CAnyLine> lines;
  if (geometry.Type() == GeomType::kVarLine) {
    lines.emplace_back().line = Cast<CVarLine>(geometry);
  } else {
    // The cast is unchecked: it holds because the caller passes only the line family and the other
    // three line types are handled above.
    const auto& runs = Cast<CPolyLine>(geometry);
    ForEachRun(runs.xyz, runs.ne, [&](std::span<const D_3DOT> run) { lines.push_back(LineThrough(run)); });
  }
  return lines;
}

std::vector<CAnyPolygon> PolygonsOf(const CGeomBase& geometry) {
  if (geometry.Type() == GeomType::kMultiPolygon) return Cast<CMultiPolygon>(geometry).polygons;
  if (geometry.Type() == GeomType::kAnyPolygon) return {Cast<CAnyPolygon>(geometry)};
  return {CAnyPolygon(Cast<CPolygon>(geometry))};
}

CPolyLine ToPolyLine(const std::vector<CAnyLine>& lines) {
  CPolyLine result;
  for (const CAnyLine& line : lines) {
    const CVarLine run = line.Flattened();
    for (size_t i = 0; i < run.xy.size(); ++i) {
      // A flattened curve has no heights, so its points get 0. Lines of 3 and 2 points end as five
      // points with counts 3 and 2.
      result.xyz.push_back({run.xy[i].x, run.xy[i].y, i < run.z.size() ? run.z[i] : 0});
    }
    result.ne.push_back(static_cast<int32_t>(run.xy.size()));
  }
  return result;
}

bool AssignLines(CGeomBase& target, std::vector<CAnyLine> lines) {
  if (target.Type() == GeomType::kMultiLine) {
    Cast<CMultiLine>(target).lines = std::move(lines);
  } else if (target.Type() == GeomType::kPolyLine) {
    Cast<CPolyLine>(target) = ToPolyLine(lines);
  } else if (lines.size() > 1) {
    // Refused before the target is touched, which keeps the promise of no change.
    return false;
  } else if (lines.resize(1); target.Type() == GeomType::kAnyLine) {
    Cast<CAnyLine>(target) = std::move(lines.front());
  } else {
    Cast<CVarLine>(target) = lines.front().Flattened();
  }
  return true;
}

bool AssignPolygons(CGeomBase& target, std::vector<CAnyPolygon> polygons) {
  if (target.Type() == GeomType::kMultiPolygon) {
    Cast<CMultiPolygon>(target).polygons = std::move(polygons);
  } else if (target.Type() == GeomType::kPolygon) {
    // Rings fill by the even-odd rule, so those of several polygons can stand side by side.
    Cast<CPolygon>(target).Clear();
    // Curves are flattened and the lines of a ring joined on the way. The list is a copy, so
    // clearing the target first does no harm even if it was also the source.
    for (const CAnyPolygon& polygon : polygons) polygon.AppendTo(Cast<CPolygon>(target));
  } else if (polygons.size() > 1) {
    return false;
  } else {
    Cast<CAnyPolygon>(target) = polygons.empty() ? CAnyPolygon() : std::move(polygons.front());
  }
  return true;
}

/// Between shapes of one form, plain assignment reuses the target's memory.
template <class T>
bool AssignAlike(CGeomBase& target, const CGeomBase& source, GeomType type) {
  // Both types are compared because the casts below check nothing.
  if (target.Type() != type || source.Type() != type) return false;
  Cast<T>(target) = Cast<T>(source);
  return true;
}

}  // namespace

bool CGeomBase::Assign(const CGeomBase& other) {
  // Points must be settled here: they have a single form, and the code after the family test knows
  // only lines and regions.
  if (AssignAlike<CAnyLine>(*this, other, GeomType::kAnyLine) ||
      AssignAlike<CPoints>(*this, other, GeomType::kPoints) ||
      AssignAlike<CAnyPolygon>(*this, other, GeomType::kAnyPolygon)) {
    return true;
  }
  if (Family() != other.Family()) return false;
  return Family() == GeomFamily::kLine ? AssignLines(*this, LinesOf(other)) : AssignPolygons(*this, PolygonsOf(other));
}

Shape::Shape(const CGeomBase& geometry) {
  if (geometry.Family() == GeomFamily::kPoint) {
    Become<CPoints>().Assign(geometry);
  } else if (geometry.Type() == GeomType::kMultiPolygon) {
    Become<CMultiPolygon>().Assign(geometry);
  } else if (geometry.Family() == GeomFamily::kRegion) {
    Become<CAnyPolygon>().Assign(geometry);
  } else if (geometry.Type() == GeomType::kMultiLine || !Become<CAnyLine>().Assign(geometry)) {
    Become<CMultiLine>().Assign(geometry);
  }
}

}  // namespace lumbra
