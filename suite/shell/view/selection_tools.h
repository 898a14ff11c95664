#pragma once

#include <functional>
#include <span>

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

/// A map tool that picks as the point selection does, and then lists the fields of what it picked.
Ref<INetTool_UserBase> CreateIdentifyTool(MapView& view);

/// A map tool that draws a polygon as the selection tool does, and hands over its corners when it is closed.
Ref<INetTool_UserBase> CreateRegionTool(MapView& view, std::function<void(std::span<const D_DOT> ring)> closed);

}  // namespace lumbra
