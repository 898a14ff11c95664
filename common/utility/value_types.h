/*
 * Keeps coordinates as doubles and goes to whole numbers only by an explicit conversion, which
 * rounds through `CTRound`. The rectangle stores its origin and size and works out the right and
 * bottom edges when asked, so moving it leaves the size untouched. It converts to and from
 * `D_RECT` without a cast, and containment and the overlap of two rectangles are left to that
 * type.
 */
#pragma once

#include <cstdint>

#include "platform/geometry/rect.h"

// Sizes, points and rectangles in world coordinates.

namespace lumbra {

// A declaration is enough, since it is used here only by reference.
class CVarLine;

/// To the nearest integer, halves upwards. Saturates; what is no number gives 0.
int32_t CTRound(double value);

/// Drops the third coordinate.
bool CTConvertVarLineTo2D(CVarLine& line);

// Turns into a `CSizeD` without a cast and without loss, as a double holds every `int32_t`
// exactly.
struct IntegerSize {
  int32_t cx = 0;
  int32_t cy = 0;
};

struct IntegerPoint {
  int32_t x = 0;
  int32_t y = 0;
};

struct CSizeD {
  CSizeD() = default;
  CSizeD(double width, double height) : cx(width), cy(height) {}
  CSizeD(IntegerSize size) : cx(size.cx), cy(size.cy) {}
  // Explicit, because fractions are lost: {2.5, -2.5} becomes {3, -2}.
  explicit operator IntegerSize() const { return {CTRound(cx), CTRound(cy)}; }

  // An exact comparison, unlike `CRectD::IsEmpty`, which allows an epsilon: a width of 1e-17 is
  // not zero here.
  bool IsZero() const { return *this == CSizeD(); }
  void SetEmpty() { *this = CSizeD(); }
  void Scale(double fx, double fy) { *this = {cx * fx, cy * fy}; }

  // A friend rather than a member, so that an `IntegerSize` may also stand on the left of a
  // `CSizeD`.
  friend CSizeD operator+(CSizeD a, CSizeD b) { return {a.cx + b.cx, a.cy + b.cy}; }
  friend CSizeD operator-(CSizeD a, CSizeD b) { return {a.cx - b.cx, a.cy - b.cy}; }
  friend bool operator==(const CSizeD&, const CSizeD&) = default;

  double cx = 0;
  double cy = 0;
};

struct CPointD {
  CPointD() = default;
  CPointD(double east, double north) : x(east), y(north) {}
  CPointD(IntegerPoint point) : x(point.x), y(point.y) {}
  // Each axis is rounded by itself and saturates at the limits of `int32_t`.
  explicit operator IntegerPoint() const { return {CTRound(x), CTRound(y)}; }

  // The type is spelled out because a bare `{dx, dy}` would fit both overloads of `+=`.
  void Offset(double dx, double dy) { *this += CPointD(dx, dy); }
  void Scale(double fx, double fy) { *this = {x * fx, y * fy}; }

  CPointD& operator+=(CPointD offset) { return *this = *this + offset; }
  CPointD& operator+=(CSizeD offset) { return *this += CPointD(offset.cx, offset.cy); }
  friend CPointD operator+(CPointD a, CPointD b) { return {a.x + b.x, a.y + b.y}; }
  friend CPointD operator-(CPointD a, CPointD b) { return {a.x - b.x, a.y - b.y}; }
  friend bool operator==(const CPointD&, const CPointD&) = default;

  double x = 0;
  double y = 0;
};

/// A rectangle by origin and size. "Top" is the origin's y, whichever way y grows; nothing mends a negative size.
struct CRectD {
  CRectD() = default;
  CRectD(double left, double top, double cx, double cy) : x(left), y(top), width(cx), height(cy) {}
  CRectD(CPointD origin, CSizeD size) : CRectD(origin.x, origin.y, size.cx, size.cy) {}
  explicit CRectD(CSizeD size) : CRectD(CPointD(), size) {}
  CRectD(const D_RECT& rect) : CRectD(rect.xmin, rect.ymin, rect.Width(), rect.Height()) {}
  // Null is allowed and stands for a default `D_RECT`.
  explicit CRectD(const D_RECT* rect) : CRectD(rect ? *rect : D_RECT{}) {}
  // The size is added to the origin: {10, 20, 30, 40} has the edges 10, 20, 40 and 60.
  operator D_RECT() const { return {x, y, Right(), Bottom()}; }

  CRectD& SetRect(double left, double top, double cx, double cy) { return *this = CRectD(left, top, cx, cy); }
  // The reverse of reading the edges: 10, 20, 40 and 60 give a width of 30 and a height of 40.
  // Edges in the wrong order give a negative size.
  CRectD& SetRectEdge(double left, double top, double right, double bottom) {
    return SetRect(left, top, right - left, bottom - top);
  }
  // An action, not a question: it zeroes the origin as well as the size. `IsEmpty` asks.
  CRectD& Empty() { return *this = CRectD(); }

  double Left() const { return x; }
  double Top() const { return y; }
  double Right() const { return x + width; }
  double Bottom() const { return y + height; }
  double Width() const { return width; }
  double Height() const { return height; }
  CPointD TopLeft() const { return {x, y}; }
  CSizeD Size() const { return {width, height}; }
  // For {10, 20, 30, 40} this is {25, 40}.
  CPointD CenterPoint() const { return {width / 2 + x, height / 2 + y}; }

  /// Has neither width nor height.
  bool IsEmpty() const;
  /// The right and bottom edges are outside.
  bool PtInRect(double px, double py) const { return x <= px && px < Right() && y <= py && py < Bottom(); }
  bool PtInRect(CPointD point) const { return PtInRect(point.x, point.y); }
  /// Whether `inner` lies in this one; edges may touch.
  bool RectInRect(const CRectD& inner) const { return D_RECT(*this).Contains(D_RECT(inner)); }
  /// Touching is not intersecting.
  bool IsIntersect(const CRectD& r) const { return r.Right() > x && r.Bottom() > y && r.x < Right() && r.y < Bottom(); }

  // Each edge moves outwards, so the size grows by twice the margin and the centre stays: {10, 10,
  // 20, 20} by 5 gives {5, 5, 30, 30}. A negative margin shrinks the rectangle, and a large one
  // takes the size below zero.
  void InflateRect(double dx, double dy) { SetRect(x - dx, y - dy, width + 2 * dx, height + 2 * dy); }
  void InflateRect(CSizeD margin) { InflateRect(margin.cx, margin.cy); }
  // Scales about the origin of the coordinates, so the rectangle moves as well: {10, 10, 20, 20}
  // by 2 gives {20, 20, 40, 40}.
  void ScaleRect(double fx, double fy) { SetRect(x * fx, y * fy, width * fx, height * fy); }
  /// The origin stays.
  void ZoomSize(double fx, double fy) { SetRect(x, y, width * fx, height * fy); }

  // These keep the size.
  void OffsetRect(double dx, double dy) { MoveToXY(x + dx, y + dy); }
  void OffsetRect(CPointD offset) { OffsetRect(offset.x, offset.y); }
  void OffsetRect(CSizeD offset) { OffsetRect(offset.cx, offset.cy); }
  void CenterRect(double cx, double cy) { MoveToXY(cx - width / 2, cy - height / 2); }
  void CenterRect(CPointD centre) { CenterRect(centre.x, centre.y); }
  void MoveToX(double left) { x = left; }
  void MoveToY(double top) { y = top; }
  void MoveToXY(double left, double top) { SetRect(left, top, width, height); }
  void MoveToXY(CPointD origin) { MoveToXY(origin.x, origin.y); }
  // The origin is set back from the wanted edge: with a width of 30, moving the right edge to 100
  // puts x at 70.
  void MoveRightTo(double right) { x = right - width; }
  void MoveBottomTo(double bottom) { y = bottom - height; }

  /// Disjoint rectangles give a negative size, not an empty rectangle.
  void IntersectRect(const CRectD& a, const CRectD& b) { *this = a & b; }
  /// An empty rectangle adds nothing, wherever it lies.
  void UnionRect(const CRectD& a, const CRectD& b) { *this = a | b; }

  friend CRectD operator&(const CRectD& a, const CRectD& b) { return D_RECT(a).Intersection(b); }
  friend CRectD operator|(const CRectD& a, const CRectD& b);
  friend CRectD operator+(const CRectD& r, CPointD offset) { return {r.TopLeft() + offset, r.Size()}; }
  friend CRectD operator-(const CRectD& r, CPointD offset) { return {r.TopLeft() - offset, r.Size()}; }
  /// Adding a size grows the rectangle, but subtracting one moves it.
  friend CRectD operator+(const CRectD& r, CSizeD growth) { return {r.TopLeft(), r.Size() + growth}; }
  friend CRectD operator-(const CRectD& r, CSizeD offset) { return r - CPointD(offset.cx, offset.cy); }
  // Compares field by field and exactly, so two empty rectangles at different places are not
  // equal.
  friend bool operator==(const CRectD&, const CRectD&) = default;

  CRectD& operator&=(const CRectD& other) { return *this = *this & other; }
  CRectD& operator|=(const CRectD& other) { return *this = *this | other; }
  CRectD& operator+=(CPointD offset) { return *this = *this + offset; }
  CRectD& operator-=(CPointD offset) { return *this = *this - offset; }
  CRectD& operator+=(CSizeD growth) { return *this = *this + growth; }
  // Does not undo `+=` with the same size: {10, 10, 20, 20} plus {5, 5} is {10, 10, 25, 25}, and
  // taking {5, 5} off again gives {5, 5, 25, 25}.
  CRectD& operator-=(CSizeD offset) { return *this = *this - offset; }

  // The origin is the smaller corner only while the size is not negative.
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
};

// The inner rectangle comes first here, whereas `Contains` is asked of the outer one.
inline bool EMIsRectInRect(const D_RECT& inner, const D_RECT& outer) { return outer.Contains(inner); }
/// Touching is not intersecting.
inline bool EMIsRectIntersect(const D_RECT& a, const D_RECT& b) { return CRectD(a).IsIntersect(b); }

}  // namespace lumbra
