#pragma once

#include <cstdint>

namespace lumbra {

class CObjectSpace;
struct IGroupLayer;
struct IMapLayer;

/// False for null. A layer whose data did not open still counts, so that it can be hidden or removed.
inline bool IsLayerValid(const IMapLayer* layer) { return layer != nullptr; }

/// Gives the layer its state, brings the edit lists in step and redraws. The active state goes through the map, which
/// takes it from the layer that had it.
bool EHSetLayerState(IMapLayer* layer, uint32_t state);

/// The same for every layer below the group.
void SetSubLayerState(IGroupLayer* group, uint32_t state);

/// Whether the class may be changed, and a layer of the current project that shows it is editable.
bool EHAskEditable(CObjectSpace* cls);

/// Makes the stored range of the layer's class, or of each class below a group, fit its objects again.
bool UI_ReCalculateDomain(IMapLayer* layer);

}  // namespace lumbra
