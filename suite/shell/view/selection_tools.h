#pragma once

#include "suite/shell/view/map_tool.h"

namespace lumbra {

class MapView;

enum class SelectionShape {
  kPoint,
  /// A click without a drag picks as a point does.
  kRectangle,
  /// Each click adds a corner; a click on the first corner closes the polygon and selects.
  kPolygon,
};

/// A map tool that selects through the map's selection. Shift and Ctrl held at the click add and take away.
Ref<INetTool_UserBase> CreateSelectionTool(SelectionShape shape, MapView& view);

}  // namespace lumbra
