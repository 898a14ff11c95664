#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "platform/display/raster/painter.h"

namespace lumbra {

/// Collects rings and strokes into one shape, and tells how much of each pixel the shape covers.
class Rasterizer {
 public:
  enum class FillRule { kEvenOdd, kNonZero };

  /// Given the coverage, 0 to 255, of the pixels from (x, y) to the right; a single value stands for all `length`.
  using SpanVisitor = std::function<void(int x, int y, int length, std::span<const uint8_t> coverage)>;

  Rasterizer();
  ~Rasterizer();

  /// Starts an empty shape, of which only the pixels inside `clip` will be told.
  void Begin(const RECT& clip, FillRule rule);
  /// A ring with a point that is not finite is left out.
  void AddRing(std::span<const D_DOT> ring);
  /// The outline of a solid line, which must be finite and near the clip. For `kNonZero`.
  void AddStroke(std::span<const D_DOT> points, const Pen& pen);
  void Sweep(const SpanVisitor& visit);

 private:
  struct Cells;

  std::unique_ptr<Cells> cells_;
  RECT clip_;
};

}  // namespace lumbra
