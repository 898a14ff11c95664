#pragma once

#include "lumbra/document/layer/draw_gate.h"

namespace lumbra {

/// The display scale that a layer's draw gate saw last, which turns the pixels around a click into map units. The gate
/// looks at the scale only for a layer with a scale range.
class PickScale {
 public:
  /// `PassesDrawGate`, which also keeps the scale when it asks for it.
  bool PassesGate(const tag_LayerDispInfo& layer, IDisplay* display, ScaleLimits limits);

  /// What a click selects by. No distance stands for a few pixels; while no scale is known, that meets nothing.
  D_RECT RectangleAround(D_DOT point, double distance) const;

 private:
  /// None seen yet.
  double scale_ = -1;
};

}  // namespace lumbra
