#pragma once

#include "lumbra/document/interfaces/group_layer.h"
#include "lumbra/document/map/map_interfaces.h"
#include "platform/display/display.h"
#include "platform/geometry/rect.h"

class QMenu;

namespace lumbra {

class MapView;

enum class SurroundKind { kNorthArrow, kLegend, kScaleBar };

/// Puts a new element of that kind on the map, in a rectangle of the view's window, in pixels: it stays there, at
/// its size, while the map pans and zooms under it. The map keeps it with its other surrounds and saves it with the
/// project. False when the element cannot be made.
bool PlaceSurround(IMap& map, SurroundKind kind, const D_RECT& window_rect);

/// Draws the visible elements over the map, each moved back into a window that became too small for it. The map leaves
/// them to its host, which lays them out.
void DrawSurrounds(IMap& map, IDisplay& display);

/// Takes away the elements that the display shows at the point of its window, and answers how many.
int RemoveSurroundsAt(IMap& map, IDisplay& display, D_DOT window_point);

/// The commands of the 图饰 menu. Each new element is placed in a rectangle that the user drags; a click takes away
/// those under it.
void FillSurroundMenu(QMenu& menu, MapView& view);

}  // namespace lumbra
