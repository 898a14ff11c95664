#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/display/raster/painter.h"
#include "platform/geometry/shapes.h"

namespace lumbra {

/// Draws labels where there is room: wholly in view, and on no label before. First come, first served. Coordinates are
/// window pixels.
class LabelPlacer {
 public:
  /// Gives a label's text. It is not asked when a feature plainly has no room, which is most of a zoomed-out map.
  using Text = std::function<std::string()>;

  explicit LabelPlacer(Painter& painter);

  /// Keeps labels off a rectangle.
  void Reserve(const D_RECT& rect);

  /// Beside the point, `clearance` away from it.
  void LabelPoint(D_DOT point, double clearance, const Text& text, TextStyle style);
  /// Along a straight stretch in view, `clearance` away from it and never upside down.
  void LabelLine(const Paths& parts, double clearance, const Text& text, TextStyle style);
  /// Inside what is in view of the region.
  void LabelRegion(const Paths& rings, const Text& text, TextStyle style);

 private:
  bool TryToDraw(D_DOT center, const std::string& text, const D_RECT& upright_box, const TextStyle& style);
  /// The cells that the part of `rect` in view touches.
  RECT CellsOf(const D_RECT& rect) const;
  bool IsFree(const D_RECT& rect) const;

  Painter& painter_;
  D_RECT view_;
  int columns_;
  std::vector<bool> taken_;
};

}  // namespace lumbra
