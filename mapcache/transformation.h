#pragma once

#include <algorithm>
#include <span>

#include "platform/display/driver/kernel_driver.h"

namespace lumbra {

/// Converts between map coordinates (y up), the driver's (y up, with its fixed offset) and window pixels (y down).
class CQelTranformation {
 public:
  void SetParam(const D_RECT& world, const RECT& device) {
    const int32_t height = device.bottom - device.top;
    SetParam({world.xmin, world.ymin}, (device.right - device.left) / world.Width(), height / world.Height(), height);
  }

  void SetParam(D_DOT origin, double scale_x, double scale_y, int32_t height) {
    origin_ = origin;
    scale_ = {scale_x, scale_y};
    height_ = height;
  }

  /// Pixels for each map unit, across.
  double scale() const { return scale_.x; }

  D_DOT LpToDp(D_DOT p) const { return {Scaled(p).x + kDriverOffset.x, Scaled(p).y + kDriverOffset.y}; }
  /// Does not undo the driver's offset.
  D_DOT DpToLp(D_DOT p) const { return {p.x / scale_.x + origin_.x, p.y / scale_.y + origin_.y}; }
  D_DOT LpToWp(D_DOT p) const { return {Scaled(p).x, height_ - Scaled(p).y}; }
  D_DOT WpToLp(D_DOT p) const { return DpToLp({p.x, height_ - p.y}); }

  // To whole pixels, without the driver's offset, and back.
  POINT LpToDpPoint(D_DOT p) const { return Rounded(Scaled(p)); }
  POINT LpToWpPoint(D_DOT p) const { return Rounded(LpToWp(p)); }
  D_DOT DpPointToLp(POINT p) const { return DpToLp(Exact(p)); }
  D_DOT WpPointToLp(POINT p) const { return WpToLp(Exact(p)); }

  // Many at once, in place or from one array into another; as many as both arrays hold.
  void LpToDp(std::span<D_DOT> points) const {
    Convert(points, points, [&](D_DOT p) { return LpToDp(p); });
  }
  void DpToLp(std::span<D_DOT> points) const {
    Convert(points, points, [&](D_DOT p) { return DpToLp(p); });
  }
  void LpToWp(std::span<D_DOT> points) const {
    Convert(points, points, [&](D_DOT p) { return LpToWp(p); });
  }
  void WpToLp(std::span<D_DOT> points) const {
    Convert(points, points, [&](D_DOT p) { return WpToLp(p); });
  }
  void LpToDpPoint(std::span<const D_DOT> from, std::span<POINT> to) const {
    Convert(from, to, [&](D_DOT p) { return LpToDpPoint(p); });
  }
  void LpToWpPoint(std::span<const D_DOT> from, std::span<POINT> to) const {
    Convert(from, to, [&](D_DOT p) { return LpToWpPoint(p); });
  }
  void DpPointToLp(std::span<const POINT> from, std::span<D_DOT> to) const {
    Convert(from, to, [&](POINT p) { return DpPointToLp(p); });
  }
  void WpPointToLp(std::span<const POINT> from, std::span<D_DOT> to) const {
    Convert(from, to, [&](POINT p) { return WpPointToLp(p); });
  }

 private:
  template <class From, class To, class One>
  static void Convert(std::span<From> from, std::span<To> to, One one) {
    for (size_t i = 0; i < std::min(from.size(), to.size()); ++i) to[i] = one(from[i]);
  }

  static D_DOT Exact(POINT p) { return {static_cast<double>(p.x), static_cast<double>(p.y)}; }

  D_DOT Scaled(D_DOT p) const { return {(p.x - origin_.x) * scale_.x, (p.y - origin_.y) * scale_.y}; }

  static POINT Rounded(D_DOT p) {
    const auto whole = [](double value) {
      return static_cast<int32_t>(std::clamp<double>(value + 0.5, INT32_MIN, INT32_MAX));
    };
    return {whole(p.x), whole(p.y)};
  }

  D_DOT origin_;
  D_DOT scale_{1, 1};
  int32_t height_ = 0;
};

}  // namespace lumbra
