#include "lumbra/feature/shared/pick_scale.h"

#include <cmath>

namespace lumbra {
namespace {

constexpr double kSmallestDistance = 1e-5;
constexpr double kDefaultReachInPixels = 5;
/// Turns the rectangle inside out.
constexpr double kNoReach = -1;

}  // namespace

bool PickScale::PassesGate(const tag_LayerDispInfo& layer, IDisplay* display, ScaleLimits limits) {
  if (HasLevel(layer.state, kLayerVisible) && HasScaleRange(layer) && layer.min_scale < layer.max_scale) {
    scale_ = CurrentDisplayScale(display).value_or(scale_);
  }
  return PassesDrawGate(layer, display, limits);
}

D_RECT PickScale::RectangleAround(D_DOT point, double distance) const {
  if (std::abs(distance) > kSmallestDistance) return D_RECT::Around(point, std::abs(distance));
  return D_RECT::Around(point, scale_ > 0 ? kDefaultReachInPixels / scale_ : kNoReach);
}

}  // namespace lumbra
