#pragma once

#include "platform/display/raster/painter.h"

namespace lumbra {

/// Switches a painter's smoothing for a while. The painter is shared with whatever draws next.
class ScopedSmoothing {
 public:
  ScopedSmoothing(Painter& painter, bool smooth) : painter_(painter), earlier_(painter.antialiased()) {
    painter_.SetAntialiased(smooth);
  }
  ScopedSmoothing(const ScopedSmoothing&) = delete;
  ScopedSmoothing& operator=(const ScopedSmoothing&) = delete;
  ~ScopedSmoothing() { painter_.SetAntialiased(earlier_); }

 private:
  Painter& painter_;
  bool earlier_;
};

}  // namespace lumbra
