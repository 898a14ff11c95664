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

using LayerStates = std::vector<std::pair<Ref<IMapLayer>, uint32_t>>;

/// The states that the layers had before some were hidden. One cache at a time holds any, as one tool runs at a time.
class CQelMapLayerStateCache {
 public:
  CQelMapLayerStateCache() = default;
  CQelMapLayerStateCache(const CQelMapLayerStateCache&) = delete;
  CQelMapLayerStateCache& operator=(const CQelMapLayerStateCache&) = delete;
  ~CQelMapLayerStateCache();

  /// States that are still remembered are restored first.
  void LoadMapState(IGroupLayer* root);
  /// Also forgets them.
  void RestoreLayerState();

 private:
  LayerStates states_;
};

/// While it lives, layers that are hidden for a pick have their remembered states, which are the ones to save.
class ScopedRememberedStates {
 public:
  ScopedRememberedStates();
  ScopedRememberedStates(const ScopedRememberedStates&) = delete;
  ScopedRememberedStates& operator=(const ScopedRememberedStates&) = delete;
  /// Hides them again, unless the tool has ended meanwhile.
  ~ScopedRememberedStates();

 private:
  LayerStates for_pick_;
};

}  // namespace lumbra
