#pragma once

namespace lumbra {

class MapView;

/// Lists the fields of the selected records in a pane below the map, which it opens or refreshes.
void ShowIdentifyPane(MapView& view);

}  // namespace lumbra
