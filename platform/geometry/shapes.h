#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <variant>
#include <vector>

#include "platform/geometry/rect.h"

// The shapes. They are values whose coordinates are open to change; refilling one reuses its memory.

namespace lumbra {

enum class GeomType : int16_t {
  kPoints = 1,
  kPolyLine = 2,
  kPolygon = 3,
  kAnyLine = 4,
  kMultiLine = 5,
  kVarLine = 7,
  kAnyPolygon = 8,
  kMultiPolygon = 9,
};

enum class GeomFamily : int8_t { kPoint = 1, kLine = 2, kRegion = 3 };

GeomFamily FamilyOf(GeomType type);

/// Runs of plane points in one array: the lines or rings of a shape, ready to draw. Rings fill by the even-odd rule.
struct Paths {
  std::vector<D_DOT> xy;
  std::vector<int32_t> ne;  ///< The number of points of each run.

  void Clear();
  void Add(std::span<const D_DOT> run);
  /// Stops at a count that the points do not cover.
  template <class Visitor>
  void ForEachRun(Visitor visit) const;
};

/// Calls `visit` with each run of `items`, and stops at a count that they do not cover.
template <class Items, class Counts, class Visitor>
void ForEachRun(const Items& items, const Counts& counts, Visitor visit) {
  std::span<const typename Items::value_type> rest = items;
  for (const int32_t count : counts) {
    if (count < 0 || static_cast<size_t>(count) > rest.size()) return;
    visit(rest.first(count));
    rest = rest.subspan(count);
  }
}

template <class Visitor>
void Paths::ForEachRun(Visitor visit) const {
  lumbra::ForEachRun(xy, ne, visit);
}

class CGeomBase {
 public:
  virtual ~CGeomBase() = default;

  virtual GeomType Type() const = 0;
  /// Adds each line or ring as one run, curves as short straight pieces; each point is a run of its own.
  virtual void AppendTo(Paths& paths) const = 0;
  /// The bounding rectangle; `D_RECT::Nothing()` for an empty shape.
  virtual D_RECT CalRect() const;

  bool IsEmpty() const { return !CalRect().IsValid(); }
  GeomFamily Family() const { return FamilyOf(Type()); }

  /// Becomes `other`, in this shape's own form. False, and no change, for another family, and for several parts where
  /// this form holds one.
  bool Assign(const CGeomBase& other);

 protected:
  CGeomBase() = default;
  CGeomBase(const CGeomBase&) = default;
  CGeomBase& operator=(const CGeomBase&) = default;
};

class CPoints final : public CGeomBase {
 public:
  CPoints() = default;
  explicit CPoints(D_DOT point) : xyz{{point.x, point.y}} {}

  GeomType Type() const override { return GeomType::kPoints; }
  void AppendTo(Paths& paths) const override;
  D_RECT CalRect() const override;

  std::vector<D_3DOT> xyz;
};

/// One run of straight pieces, in two or three dimensions.
class CVarLine final : public CGeomBase {
 public:
  CVarLine() = default;
  explicit CVarLine(std::vector<D_DOT> points) : xy(std::move(points)) {}

  GeomType Type() const override { return GeomType::kVarLine; }
  void AppendTo(Paths& paths) const override { paths.Add(xy); }
  D_RECT CalRect() const override;

  std::vector<D_DOT> xy;
  std::vector<double> z;  ///< Empty, or one for each point.
};

/// Several runs of straight pieces in three dimensions.
class CPolyLine final : public CGeomBase {
 public:
  GeomType Type() const override { return GeomType::kPolyLine; }
  void AppendTo(Paths& paths) const override;

  std::vector<D_3DOT> xyz;
  std::vector<int32_t> ne;  ///< The number of points of each run.
};

/// What the eight values p0 to p7 of a `CAnyLine` mean. Angles are radians, counter-clockwise.
enum class LineKind : int8_t {
  kStraight = 0,          ///< None: the points are in `line`.
  kCircle = 1,            ///< Centre, radius.
  kThreePointCircle = 2,  ///< Three points.
  kEllipse = 3,           ///< Centre, two half axes, angle.
  kArc = 4,               ///< Centre, radius, start angle, end angle.
  kThreePointArc = 5,     ///< Start, a point on the way, end.
  kCornerRectangle = 6,   ///< Two opposite corners, angle.
  kCentredRectangle = 7,  ///< Centre, height, width, angle.
  kSpline = 8,            ///< Four points that it passes through.
  kBezier = 9,            ///< Four control points.
};

/// One line: straight pieces or an exact curve.
class CAnyLine final : public CGeomBase {
 public:
  CAnyLine() = default;
  explicit CAnyLine(std::vector<D_DOT> points) : line(std::move(points)) {}
  CAnyLine(LineKind curve, const std::array<double, 8>& values) : kind(curve), p(values) {}

  GeomType Type() const override { return GeomType::kAnyLine; }
  void AppendTo(Paths& paths) const override;
  D_RECT CalRect() const override;
  /// The line as straight pieces.
  CVarLine Flattened() const;

  LineKind kind = LineKind::kStraight;
  CVarLine line;
  std::array<double, 8> p{};
};

class CMultiLine final : public CGeomBase {
 public:
  GeomType Type() const override { return GeomType::kMultiLine; }
  void AppendTo(Paths& paths) const override;
  D_RECT CalRect() const override;

  std::vector<CAnyLine> lines;
};

/// Rings of straight pieces: the outer one, then its holes.
class CPolygon final : public CGeomBase, public Paths {
 public:
  CPolygon() = default;
  explicit CPolygon(std::span<const D_DOT> ring) { Add(ring); }
  /// Five points, counter-clockwise from the lower left corner.
  explicit CPolygon(const D_RECT& rect);

  GeomType Type() const override { return GeomType::kPolygon; }
  void AppendTo(Paths& paths) const override;

  /// False, and no change, without a ring, or when the counts are negative or ask for more points than there are.
  bool Set(std::span<const D_DOT> points, std::span<const int32_t> ring_sizes);
};

/// Rings that are each a chain of lines: the outer one, then its holes.
class CAnyPolygon final : public CGeomBase {
 public:
  CAnyPolygon() = default;
  explicit CAnyPolygon(const CPolygon& polygon);

  GeomType Type() const override { return GeomType::kAnyPolygon; }
  void AppendTo(Paths& paths) const override;
  D_RECT CalRect() const override;

  std::vector<CAnyLine> lines;
  std::vector<int32_t> ne;  ///< The number of lines of each ring.
};

class CMultiPolygon final : public CGeomBase {
 public:
  GeomType Type() const override { return GeomType::kMultiPolygon; }
  void AppendTo(Paths& paths) const override;
  D_RECT CalRect() const override;

  std::vector<CAnyPolygon> polygons;
};

/// Holds a shape of any of the five forms in which shapes are stored.
class Shape {
 public:
  Shape() = default;
  /// The other forms become the stored form that holds them.
  explicit Shape(const CGeomBase& geometry);

  const CGeomBase& get() const;
  CGeomBase& get() { return const_cast<CGeomBase&>(std::as_const(*this).get()); }

  /// The shape as a `T`, to be refilled. It keeps its content, and so its memory, when it is one already.
  template <class T>
  T& Become() {
    return std::holds_alternative<T>(form_) ? std::get<T>(form_) : form_.emplace<T>();
  }

  template <class Visitor>
  decltype(auto) Visit(Visitor visit) const {
    return std::visit(visit, form_);
  }

 private:
  std::variant<CPoints, CAnyLine, CMultiLine, CAnyPolygon, CMultiPolygon> form_;
};

}  // namespace lumbra
