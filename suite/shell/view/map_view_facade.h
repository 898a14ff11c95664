#pragma once

#include "suite/shell/view/map_tool.h"

namespace lumbra {

class MapView;

/// The counted object that stands for a map view. It may outlive the view, and then does nothing.
Ref<IMapWindow> CreateMapViewFacade(MapView& view);

}  // namespace lumbra
