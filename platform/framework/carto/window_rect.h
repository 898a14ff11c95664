#pragma once

#include "platform/display/display.h"
#include "platform/geometry/rect.h"

namespace lumbra {

/// Where a rectangle of the map lies in the window. There `ymin` is the upper edge.
inline D_RECT WindowRectOf(IDisplay& display, const D_RECT& map_rect) {
  const Ref<ITransformation> transformation = display.GetTransformation();
  D_RECT window = D_RECT::Around(transformation->LpToWp({map_rect.xmin, map_rect.ymin}));
  window.Include(transformation->LpToWp({map_rect.xmax, map_rect.ymax}));
  return window;
}

}  // namespace lumbra
