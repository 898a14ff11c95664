#pragma once

#include <cstdint>
#include <vector>

#include "platform/display/raster/painter.h"

namespace lumbra {

/// A point symbol as it comes out on the device. Lengths are pixels.
struct PointLook {
  int32_t symbol = 0;
  double width = 0;
  double height = 0;
  double angle = 0;
  /// 0 for strokes in proportion.
  double pen = 0;
  Color body;
  Color detail;

  friend bool operator==(const PointLook&, const PointLook&) = default;
};

/// Draws point symbols, each centred on the pixel that holds its point. A map repeats a few looks very often, so each
/// small one is rendered once and then copied.
class PointStamps {
 public:
  void Draw(Painter& painter, D_DOT point, const PointLook& look);

 private:
  struct Stamp {
    PointLook look;
    bool antialiased = false;
    Image image;
  };

  const Image& StampOf(const PointLook& look, bool antialiased, int reach);

  std::vector<Stamp> stamps_;
};

}  // namespace lumbra
