#pragma once

namespace lumbra {

class MapView;

/// Opens the pane of the current map's marks, or brings it forward: a new mark at a clicked point, removing one or
/// all, and the tour of the marks.
void ShowMarksPanel(MapView& view);

}  // namespace lumbra
