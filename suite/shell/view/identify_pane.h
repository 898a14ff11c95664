#pragma once

#include "platform/geometry/rect.h"

namespace lumbra {

class MapView;

/// Lists the fields of the records that a point pick finds in a pane below the map, which it opens or refreshes. The
/// map's selection stays as it was.
void IdentifyAt(MapView& view, D_DOT point, double distance);

}  // namespace lumbra
