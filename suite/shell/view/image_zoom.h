#pragma once

#include "platform/display/transformation.h"
#include "platform/geometry/rect.h"

namespace lumbra {

/// Image layers that look best at certain scales only turn a zoom to the nearest of those; the first visible one that
/// can decides. `rect` is what the zoom means to show; `scratch` is overwritten.
ViewParameters AdjustedForImageLayers(const ViewParameters& fitted, const D_RECT& rect, bool by_mouse_wheel,
                                      ITransformation& scratch);

}  // namespace lumbra
