#pragma once

#include "platform/geodb/classes/table_class.h"

namespace lumbra {

enum class OverlayMode : int16_t { kKeepInside = 3, kKeepOutside = 4 };

/// Appends to `destination` what lies inside, or outside, the regions of `clip`, all or nothing. Lines and regions are
/// cut at the boundary; an annotation goes whole to the side of its position.
bool OverlayClasses(CSpatialCls& source, CSpatialCls& clip, CSpatialCls& destination, OverlayMode mode);

}  // namespace lumbra
