#pragma once

#include <functional>
#include <span>

#include "lumbra/document/interfaces/layer_selection.h"
#include "suite/shell/view/map_tool.h"

class QMenu;

namespace lumbra {

class MapSelector;
class MapView;

/// What a pick tool does with what the user picked; the keys held at the click give the type. A tool without a
/// `ring` takes clicks as points and drags as rectangles; one with a `ring` takes each click as a corner, and a click
/// on the first corner closes the polygon.
struct PickActions {
  std::function<void(D_DOT point, double distance, SelectType type)> point;
  /// Null lets a drag pan.
  std::function<void(const D_RECT& rect, SelectType type)> rect;
  std::function<void(std::span<const D_DOT> ring, SelectType type)> ring;
};

Ref<INetTool_UserBase> CreatePickTool(MapView& view, PickActions actions);

enum class SelectionShape {
  kPoint,
  /// A click without a drag picks as a point does.
  kRectangle,
  kPolygon,
};

/// Selects through the map's selection, and tells in the status bar when no layer could take part.
void SelectOnMap(MapView& view, const std::function<void(MapSelector&)>& change);

/// A map tool that selects through the map's selection. Shift and Ctrl held at the click add and take away.
Ref<INetTool_UserBase> CreateSelectionTool(SelectionShape shape, MapView& view);

/// A map tool that picks as the point selection does and lists the fields of what it picked, without changing the
/// selection.
Ref<INetTool_UserBase> CreateIdentifyTool(MapView& view);

/// The commands of the 视图 menu that pan, identify, select and clear the selection.
void FillSelectionCommands(QMenu& menu, MapView& view);

}  // namespace lumbra
