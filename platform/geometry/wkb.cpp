/*
 * Converts geometries to well-known binary and back. Writing first settles whether heights are
 * stored and whether a lone part goes without a collection around it, then puts out headers,
 * counts and coordinates, with curves flattened to lines. Reading takes the byte order and the
 * dimensions from each header, so a part may differ from its parent, and it keeps curved types as
 * arcs and circles. Failures gather in the underlying reader and are answered once at the end, so
 * a shape may be partly filled when the answer is false.
 */
#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/geometry/shape_codec.h"
#include "platform/storage/archive.h"

namespace lumbra {
namespace {

// These numbers are fixed by the format. 7, the collection of mixed geometries, has no entry, so
// reading one runs through `ReadCurved` into a failure.
enum WkbType : uint32_t {
  kPoint = 1,
  kLineString,
  kPolygon,
  kMultiPoint,
  kMultiLineString,
  kMultiPolygon,
  kCircularString = 8,
  kCompoundCurve,
  kCurvePolygon,
  kMultiCurve,
  kMultiSurface,
};

/// The byte order, the type and a count.
constexpr size_t kSmallestPart = sizeof(uint8_t) + 2 * sizeof(uint32_t);

constexpr uint8_t kLittleEndian = 1;

/// ISO adds thousands to the type: 1 for heights, 2 for measures, 3 for both. An older habit sets the top bit for
/// heights.
constexpr uint32_t kDimensionStep = 1000;
constexpr uint32_t kOlderHeightFlag = 0x80000000;

// Points always have a z, so only a value other than zero counts as a height. For lines, having a
// z list is enough, even if it holds zeros.
bool HasHeight(const CPoints& points) {
  return std::ranges::any_of(points.xyz, [](const D_3DOT& point) { return point.z != 0; });
}
bool HasHeight(const CAnyLine& line) { return line.kind == LineKind::kStraight && !line.line.z.empty(); }
bool HasHeight(const auto& shape) requires requires { shape.lines; }
{
  return std::ranges::any_of(shape.lines, [](const CAnyLine& line) { return HasHeight(line); });
}
bool HasHeight(const CMultiPolygon& shape) {
  return std::ranges::any_of(shape.polygons, [](const CAnyPolygon& polygon) { return HasHeight(polygon); });
}

// Joins the pieces of one ring into a single run and repeats its first point at the end if needed,
// as the format wants rings closed: a triangle given by three points is written with four. Each
// piece's z list is first filled up with zeros to the length of its xy list; otherwise the heights
// of a later piece would slide onto earlier points.
CVarLine ClosedRing(std::span<const CAnyLine> lines) {
  CVarLine ring;
  for (const CAnyLine& line : lines) {
    CVarLine piece = line.Flattened();
    piece.z.resize(piece.xy.size());
    ring.xy.insert(ring.xy.end(), piece.xy.begin(), piece.xy.end());
    ring.z.insert(ring.z.end(), piece.z.begin(), piece.z.end());
  }
  if (!ring.xy.empty() && ring.xy.front() != ring.xy.back()) {
    ring.xy.push_back(ring.xy.front());
    ring.z.push_back(ring.z.front());
  }
  return ring;
}

// Writes one geometry. `height_` is settled once for the whole of it, so that the headers of a
// collection and its parts agree; a line without heights then gets zeros beside one that has them.
class WkbWriter {
 public:
  template <class Geometry>
  WkbWriter(Writer& out, WkbForm form, const Geometry& geometry)
      : out_(out),
        parts_(form.parts),
        height_(form.height == WkbForm::Height::kAsIs ? HasHeight(geometry) : form.height == WkbForm::Height::kAlways) {
  }

  // A set of exactly one point counts as a plain point, unless the form asks for a collection.
  void Write(const CPoints& points) { Parts(std::span(points.xyz), kMultiPoint, points.xyz.size() != 1); }
  void Write(const CAnyLine& line) { Parts(std::span(&line, 1), kMultiLineString, false); }
  void Write(const CMultiLine& lines) { Parts(std::span(lines.lines), kMultiLineString, true); }
  void Write(const CAnyPolygon& polygon) { Parts(std::span(&polygon, 1), kMultiPolygon, false); }
  void Write(const CMultiPolygon& polygons) { Parts(std::span(polygons.polygons), kMultiPolygon, true); }

 private:
  template <class T>
  void Parts(std::span<const T> parts, WkbType collection, bool is_collection) {
    // `kAsIs` follows the geometry's own kind, `kSingleIfOne` unwraps a collection of one, and any
    // other setting wraps. A multi-line with one line stays a multi-line under `kAsIs` and becomes
    // a line string under `kSingleIfOne`. With no parts or several, the collection is always
    // written.
    const bool single = parts.size() == 1 &&
                        (parts_ == WkbForm::Parts::kAsIs ? !is_collection : parts_ == WkbForm::Parts::kSingleIfOne);
    if (!single) {
      Header(collection);
      Count(parts.size());
    }
    for (const T& part : parts) Part(part);
  }

  void Part(const D_3DOT& point) {
    Header(kPoint);
    out_(point.x, point.y);
    if (height_) out_(point.z);
  }

  void Part(const CAnyLine& line) {
    Header(kLineString);
    line.kind == LineKind::kStraight ? Run(line.line) : Run(line.Flattened());
  }

  void Part(const CAnyPolygon& polygon) {
    std::vector<CVarLine> rings;
    // `ne` tells how many lines make up each ring: with {1, 3} the first line is one ring and the
    // next three are joined into another. The rings are gathered first because their count
    // precedes them.
    ForEachRun(polygon.lines, polygon.ne, [&](std::span<const CAnyLine> ring) { rings.push_back(ClosedRing(ring)); });
    Header(kPolygon);
    Count(rings.size());
    for (const CVarLine& ring : rings) Run(ring);
  }

  void Run(const CVarLine& run) {
    Count(run.xy.size());
    // Without heights, the points in memory already have the stored layout, so they go out as one
    // block. This relies on a little-endian machine, as the header declares that order.
    if (!height_) return out_.Raw(run.xy.data(), run.xy.size() * sizeof(D_DOT));
    for (size_t i = 0; i < run.xy.size(); ++i) out_(run.xy[i], i < run.z.size() ? run.z[i] : 0.0);
  }

  // A polygon with heights gets type 3 + 1000 = 1003.
  void Header(WkbType type) { out_(kLittleEndian, static_cast<uint32_t>(type + (height_ ? kDimensionStep : 0))); }
  void Count(size_t count) { out_(static_cast<uint32_t>(count)); }

  Writer& out_;
  WkbForm::Parts parts_;
  bool height_;
};

/// An arc that ends where it starts is a circle, and its middle point lies opposite.
CAnyLine ArcThrough(D_DOT start, D_DOT middle, D_DOT end) {
  if (start != end) return {LineKind::kThreePointArc, {start.x, start.y, middle.x, middle.y, end.x, end.y}};

  // Start and middle span a diameter: (0, 0) and (4, 0) give the centre (2, 0) and the radius 2.
  const double radius = std::hypot(middle.x - start.x, middle.y - start.y) / 2;
  return {LineKind::kCircle, {(start.x + middle.x) / 2, (start.y + middle.y) / 2, radius}};
}

// `Header` sets the byte order and the dimensions for what follows it, so every body must be read
// directly after its own header.
class WkbReader {
 public:
  explicit WkbReader(std::string_view bytes) : in_(bytes) {}

  bool Read(Shape& shape) {
    switch (const uint32_t type = Header()) {
      case kPoint:
        // Even a single point is read into a list, so that an empty one can be dropped and leaves
        // an empty set.
        shape.Become<CPoints>().xyz.resize(1);
        Body(shape.Become<CPoints>().xyz.front());
        DropEmptyPoints(shape.Become<CPoints>());
        break;
      case kMultiPoint:
        Parts(shape.Become<CPoints>().xyz, kPoint);
        DropEmptyPoints(shape.Become<CPoints>());
        break;
      case kLineString:
        Body(shape.Become<CAnyLine>());
        break;
      case kMultiLineString:
        Parts(shape.Become<CMultiLine>().lines, kLineString);
        break;
      case kPolygon:
        Body(shape.Become<CAnyPolygon>());
        break;
      case kMultiPolygon:
        Parts(shape.Become<CMultiPolygon>().polygons, kPolygon);
        break;
      default:
        ReadCurved(type, shape);
    }
    return in_.ok();
  }

 private:
  /// An empty point is written with coordinates that are no numbers.
  static void DropEmptyPoints(CPoints& points) {
    std::erase_if(points.xyz, [](const D_3DOT& point) { return std::isnan(point.x); });
  }

  void ReadCurved(uint32_t type, Shape& shape) {
    if (type == kCurvePolygon) {
      shape.Become<CAnyPolygon>() = Surface(type);
    } else if (type == kMultiSurface) {
      CMultiPolygon surfaces;
      ForEachPart([&](uint32_t part) { surfaces.polygons.push_back(Surface(part)); });
      shape.Become<CMultiPolygon>() = std::move(surfaces);
    } else if (type == kMultiCurve) {
      CMultiLine curves;
      ForEachPart([&](uint32_t part) { AppendCurve(part, curves.lines); });
      shape.Become<CMultiLine>() = std::move(curves);
    } else {
      CMultiLine pieces;
      AppendCurve(type, pieces.lines);
      // A single piece becomes a line of its own. Several pieces, or none, become a multi-line: a
      // circular string of five points gives two arcs.
      shape = pieces.lines.size() == 1 ? Shape(pieces.lines.front()) : Shape(pieces);
    }
  }

  CAnyPolygon Surface(uint32_t type) {
    CAnyPolygon polygon;
    if (type == kPolygon) {
      Body(polygon);
    } else if (type == kCurvePolygon) {
      ForEachPart([&](uint32_t ring) {
        const size_t before = polygon.lines.size();
        AppendCurve(ring, polygon.lines);
        // All rings share one list of lines, and `ne` alone tells them apart: a ring of one line
        // string and two arcs adds 3.
        polygon.ne.push_back(static_cast<int32_t>(polygon.lines.size() - before));
      });
    } else {
      in_.Fail();
    }
    return polygon;
  }

  void AppendCurve(uint32_t type, std::vector<CAnyLine>& lines) {
    if (type != kCompoundCurve) return AppendSimpleCurve(type, lines);
    // The parts go to the simple reader, so a compound curve inside another fails instead of
    // recursing.
    ForEachPart([&](uint32_t part) { AppendSimpleCurve(part, lines); });
  }

  void AppendSimpleCurve(uint32_t type, std::vector<CAnyLine>& lines) {
    if (type == kLineString) return Body(lines.emplace_back());
    if (type != kCircularString) return in_.Fail();

    // Each arc starts at the end of the one before.
    CAnyLine run;
    Body(run);
    const std::vector<D_DOT>& xy = run.line.xy;
    // Arcs share their ends, so n arcs need 2n + 1 points: five points give the arcs 0-1-2 and
    // 2-3-4. An empty run is accepted and adds nothing; one point or an even number fails.
    if (!xy.empty() && (xy.size() < 3 || xy.size() % 2 == 0)) return in_.Fail();
    for (size_t i = 2; i < xy.size(); i += 2) lines.push_back(ArcThrough(xy[i - 2], xy[i - 1], xy[i]));
  }

  template <class Visitor>
  void ForEachPart(Visitor read_body) {
    // The test of `ok` stops the loop at the first failure, so a large count does not run on after
    // the bytes have ended.
    for (size_t left = Count(kSmallestPart); left > 0 && in_.ok(); --left) read_body(Header());
  }

  template <class T>
  void Parts(std::vector<T>& parts, WkbType type) {
    parts.resize(Count(kSmallestPart));
    for (T& part : parts) {
      // `Header` has already removed the dimensions, so a line string with heights still matches
      // the plain type.
      if (Header() != type) return in_.Fail();
      Body(part);
    }
  }

  void Body(D_3DOT& point) {
    // Initialisers in braces are evaluated from left to right, and the reading order x, y, z
    // depends on that.
    point = {Number<double>(), Number<double>(), height_ ? Number<double>() : 0};
    // A measure is not kept but must be read, or the next point would start at the wrong byte.
    if (measure_) Number<double>();
  }

  void Body(CAnyLine& line) {
    // The bound covers x and y only; with heights or measures the bytes may still run out in the
    // loop below.
    const size_t count = Count(sizeof(D_DOT));
    line.kind = LineKind::kStraight;
    line.line.xy.resize(count);
    line.line.z.resize(height_ ? count : 0);
    if (!swap_ && !height_ && !measure_) return in_.Raw(line.line.xy.data(), count * sizeof(D_DOT));

    for (size_t i = 0; i < count; ++i) {
      D_3DOT point;
      Body(point);
      line.line.xy[i] = {point.x, point.y};
      if (height_) line.line.z[i] = point.z;
    }
  }

  void Body(CAnyPolygon& polygon) {
    polygon.lines.resize(Count(sizeof(uint32_t)));
    polygon.ne.assign(polygon.lines.size(), 1);
    for (CAnyLine& ring : polygon.lines) Body(ring);
  }

  uint32_t Header() {
    swap_ = in_.Read<uint8_t>() != kLittleEndian;
    const auto stored = Number<uint32_t>();
    const uint32_t code = stored & ~kOlderHeightFlag;
    const uint32_t dimensions = code / kDimensionStep;
    // 3002 is a line string with heights and measures; 0x80000003 is a polygon with heights. 4001
    // has no valid dimensions and turns into type 0, which every caller refuses.
    height_ = dimensions == 1 || dimensions == 3 || code != stored;
    measure_ = dimensions >= 2;
    return dimensions <= 3 ? code % kDimensionStep : 0;
  }

  /// A count that the bytes left cannot hold fails before anything is allocated for it.
  size_t Count(size_t smallest_item) {
    const size_t count = Number<uint32_t>();
    if (count * smallest_item <= in_.remaining()) return count;
    in_.Fail();
    return 0;
  }

  template <class T>
  T Number() {
    auto bytes = in_.Read<std::array<uint8_t, sizeof(T)>>();
    // The bytes are turned round before they become a number, so one function serves both integers
    // and doubles.
    if (swap_) std::ranges::reverse(bytes);
    return std::bit_cast<T>(bytes);
  }

  Reader in_;
  bool swap_ = false;
  bool height_ = false;
  bool measure_ = false;
};

}  // namespace

void WriteWkb(const CGeomBase& geometry, Writer& writer, WkbForm form) {
  const auto write = [&](const auto& stored) { WkbWriter(writer, form, stored).Write(stored); };

  // The two commonest forms are spared the copy.
  if (geometry.Type() == GeomType::kAnyLine) return write(static_cast<const CAnyLine&>(geometry));
  if (geometry.Type() == GeomType::kPoints) return write(static_cast<const CPoints&>(geometry));
  Shape(geometry).Visit(write);
}

bool ReadWkb(std::string_view bytes, Shape* shape) { return WkbReader(bytes).Read(*shape); }

}  // namespace lumbra
