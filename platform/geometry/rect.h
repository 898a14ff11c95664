#pragma once

#include <algorithm>
#include <limits>

namespace lumbra {

/// A point in map units.
struct D_DOT {
  double x = 0;
  double y = 0;

  friend bool operator==(const D_DOT&, const D_DOT&) = default;
};

struct D_3DOT {
  double x = 0;
  double y = 0;
  double z = 0;

  friend bool operator==(const D_3DOT&, const D_3DOT&) = default;
};

/// A rectangle in map units, edges included. One whose minimum exceeds its maximum holds and meets nothing.
struct D_RECT {
  double xmin = 0;
  double ymin = 0;
  double xmax = 0;
  double ymax = 0;

  /// The start of a union: it holds nothing until something is included.
  static constexpr D_RECT Nothing() {
    constexpr double kFar = std::numeric_limits<double>::infinity();
    return {kFar, kFar, -kFar, -kFar};
  }
  static constexpr D_RECT Around(D_DOT p, double distance = 0) { return D_RECT{p.x, p.y, p.x, p.y}.Grown(distance); }

  constexpr double Width() const { return xmax - xmin; }
  constexpr double Height() const { return ymax - ymin; }
  constexpr D_DOT Centre() const { return {(xmin + xmax) / 2, (ymin + ymax) / 2}; }
  /// Holds at least one point.
  constexpr bool IsValid() const { return xmin <= xmax && ymin <= ymax; }

  constexpr bool Contains(D_DOT p) const { return p.x >= xmin && p.x <= xmax && p.y >= ymin && p.y <= ymax; }
  constexpr bool Contains(const D_RECT& r) const {
    return r.xmin >= xmin && r.xmax <= xmax && r.ymin >= ymin && r.ymax <= ymax;
  }
  constexpr bool Intersects(const D_RECT& r) const { return Intersection(r).IsValid(); }
  constexpr D_RECT Intersection(const D_RECT& r) const {
    return {std::max(xmin, r.xmin), std::max(ymin, r.ymin), std::min(xmax, r.xmax), std::min(ymax, r.ymax)};
  }
  constexpr D_RECT Grown(double margin) const { return {xmin - margin, ymin - margin, xmax + margin, ymax + margin}; }

  constexpr void Include(const D_RECT& r) {
    *this = {std::min(xmin, r.xmin), std::min(ymin, r.ymin), std::max(xmax, r.xmax), std::max(ymax, r.ymax)};
  }
  constexpr void Include(D_DOT p) { Include(D_RECT{p.x, p.y, p.x, p.y}); }

  friend bool operator==(const D_RECT&, const D_RECT&) = default;
};

/// How finely a class resolves coordinates; zero leaves it to the database.
struct D_PRECISION {
  double xy = 0;
  double z = 0;
};

template <class Archive>
void Transfer(Archive& ar, D_DOT& p) {
  ar(p.x, p.y);
}

template <class Archive>
void Transfer(Archive& ar, D_3DOT& p) {
  ar(p.x, p.y, p.z);
}

template <class Archive>
void Transfer(Archive& ar, D_RECT& r) {
  ar(r.xmin, r.ymin, r.xmax, r.ymax);
}

}  // namespace lumbra
