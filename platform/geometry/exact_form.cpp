/*
 * Stores a shape as bytes with its curves, heights and line divisions intact, and tells which
 * shapes need that. The Transfer overloads name the fields of each stored form once for both
 * directions, so their order is the byte layout. WriteExact puts a type tag in front, and
 * ReadExact chooses the form by that tag before the same overloads fill it.
 */
#include "platform/geometry/shape_codec.h"
#include "platform/storage/archive.h"

namespace lumbra {

template <class Archive>
void Transfer(Archive& ar, CPoints& points) {
  ar(CountedList(points.xyz));
}

template <class Archive>
void Transfer(Archive& ar, CAnyLine& line) {
  ar(line.kind, line.p, CountedList(line.line.xy), CountedList(line.line.z));
  if constexpr (Archive::kReading) {
    // Heights are absent or one for each point: three points with two heights fail the read.
    if (!line.line.z.empty() && line.line.z.size() != line.line.xy.size()) ar.Fail();
  }
}

template <class Archive>
void Transfer(Archive& ar, CMultiLine& lines) {
  ar(CountedList(lines.lines));
}

template <class Archive>
void Transfer(Archive& ar, CAnyPolygon& polygon) {
  ar(CountedList(polygon.lines), CountedList(polygon.ne));
}

template <class Archive>
void Transfer(Archive& ar, CMultiPolygon& polygons) {
  ar(CountedList(polygons.polygons));
}

namespace {

bool IsCurve(const CAnyLine& line) { return line.kind != LineKind::kStraight; }

bool IsOpen(const CVarLine& line) { return !line.xy.empty() && line.xy.front() != line.xy.back(); }

bool HasDetail(const CAnyPolygon& polygon) {
  // A count other than 1 means a ring made of several lines, whose division would be lost once
  // they are joined into one run.
  return std::ranges::any_of(polygon.ne, [](int32_t lines) { return lines != 1; }) ||
         std::ranges::any_of(polygon.lines, [](const CAnyLine& ring) { return IsCurve(ring) || IsOpen(ring.line); });
}

}  // namespace

bool NeedsExactForm(const CGeomBase& geometry) {
  switch (geometry.Type()) {
    case GeomType::kAnyLine:
      return IsCurve(static_cast<const CAnyLine&>(geometry));
    case GeomType::kMultiLine:
      return std::ranges::any_of(static_cast<const CMultiLine&>(geometry).lines, IsCurve);
    case GeomType::kPolygon:
      return HasDetail(CAnyPolygon(static_cast<const CPolygon&>(geometry)));
    case GeomType::kAnyPolygon:
      return HasDetail(static_cast<const CAnyPolygon&>(geometry));
    case GeomType::kMultiPolygon:
      return std::ranges::any_of(static_cast<const CMultiPolygon&>(geometry).polygons, HasDetail);
    default:
      return false;
  }
}

void WriteExact(const CGeomBase& geometry, Writer& writer) {
  // Going through Shape leaves only the five stored forms, so a CVarLine is written under the
  // kAnyLine tag, which ReadExact knows.
  Shape(geometry).Visit([&](const auto& stored) { writer(stored.Type(), stored); });
}

bool ReadExact(std::string_view bytes, Shape* shape) {
  Reader reader(bytes);
  switch (reader.Read<GeomType>()) {
    case GeomType::kPoints:
      // Become may switch the form before any field is read, so after a false result the shape
      // need not be what it was.
      return reader(shape->Become<CPoints>());
    case GeomType::kAnyLine:
      return reader(shape->Become<CAnyLine>());
    case GeomType::kMultiLine:
      return reader(shape->Become<CMultiLine>());
    case GeomType::kAnyPolygon:
      return reader(shape->Become<CAnyPolygon>());
    case GeomType::kMultiPolygon:
      return reader(shape->Become<CMultiPolygon>());
    default:
      return false;
  }
}

}  // namespace lumbra
