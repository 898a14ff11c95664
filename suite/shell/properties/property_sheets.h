#pragma once

namespace lumbra {

struct IMap;
struct IMapLayer;

// Each is modal, and answers whether the user applied anything.
bool EditMapProperties(IMap& map);
bool EditLayerProperties(IMapLayer& layer);

}  // namespace lumbra
