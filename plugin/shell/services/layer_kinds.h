#pragma once

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "lumbra/document/interfaces/group_layer.h"
#include "platform/geometry/rect.h"

// The layers of a map as the projection tool sees them: those of services, and all others. Plain groups are neither.
// A null root has no layers.

namespace lumbra {

enum class LayerKind { kService, kVector };

std::vector<Ref<IMapLayer>> LayersOfKind(IGroupLayer* root, LayerKind kind);

// Nothing when no such layer has a bound.
std::optional<D_RECT> ServiceLayersBound(IGroupLayer* root);
std::optional<D_RECT> VectorLayersBound(IGroupLayer* root);

/// What to ask the user when the services' reset range does not suit the vector layers'; empty when it does.
std::string_view CheckResetRange(std::optional<D_RECT> service, std::optional<D_RECT> vector);

/// The states that the layers had before some were hidden.
class CQelMapLayerStateCache {
 public:
  /// States that are still remembered are restored first.
  void LoadMapState(IGroupLayer* root);
  /// Also forgets them.
  void RestoreLayerState();

 private:
  std::vector<std::pair<Ref<IMapLayer>, uint32_t>> states_;
};

}  // namespace lumbra
