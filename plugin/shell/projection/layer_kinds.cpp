/*
 * Sorts a map's layers into services and others, measures and compares the bounds of the two
 * kinds, and keeps layer states while some layers are hidden. The cache in use publishes its
 * states through one file-wide pointer, by which ScopedRememberedStates finds them without knowing
 * the tool.
 */
#include "plugin/shell/projection/layer_kinds.h"

#include <cmath>

#include "lumbra/document/class_ids.h"
#include "lumbra/document/interfaces/image_layer.h"
#include "suite/shell/layer_editing.h"

namespace lumbra {
namespace {

constexpr double kLargestCentreDistance = 50000;
constexpr double kLargestSizeRatio = 10;
constexpr double kSmallestSizeRatio = 0.2;

/// Those of the cache that holds any.
const LayerStates* remembered_states = nullptr;

void PutStates(const LayerStates& states) {
  for (const auto& [layer, state] : states) {
    if (LayerStateOf(*layer) != state) EHSetLayerState(layer.get(), state);
  }
}

std::optional<D_RECT> BoundOf(const std::vector<Ref<IMapLayer>>& layers) {
  // Starts as an invalid rectangle and stays so if no layer has a valid bound, which gives no
  // result rather than an empty area.
  D_RECT all = D_RECT::Nothing();
  for (const Ref<IMapLayer>& layer : layers) {
    D_RECT bound;
    int32_t valid = 0;
    if (layer->GetLayerBound(&bound, &valid) == S_OK && valid > 0) all.Include(bound);
  }
  return all.IsValid() ? std::optional(all) : std::nullopt;
}

}  // namespace

std::vector<Ref<IMapLayer>> LayersOfKind(IGroupLayer* root, LayerKind kind) {
  if (!root) return {};

  std::vector<Ref<IMapLayer>> layers = AllLayersOf(*root);
  std::erase_if(layers, [&](const Ref<IMapLayer>& layer) {
    const LayerKind its_kind = layer.As<IImageLayer>() ? LayerKind::kService : LayerKind::kVector;
    // Plain groups have to be dropped by class, since they would otherwise pass as vector layers.
    return its_kind != kind || LayerClassOf(*layer) == CLSID_GroupLayer;
  });
  return layers;
}

std::optional<D_RECT> ServiceLayersBound(IGroupLayer* root) { return BoundOf(LayersOfKind(root, LayerKind::kService)); }

std::optional<D_RECT> VectorLayersBound(IGroupLayer* root) { return BoundOf(LayersOfKind(root, LayerKind::kVector)); }

std::string_view CheckResetRange(std::optional<D_RECT> service, std::optional<D_RECT> vector) {
  if (!service || !vector) return {};

  const D_DOT apart{service->Centre().x - vector->Centre().x, service->Centre().y - vector->Centre().y};
  // Each axis is tested alone: centres 40000 apart on both axes pass, though they are about 56569
  // apart in a straight line.
  if (std::max(std::abs(apart.x), std::abs(apart.y)) > kLargestCentreDistance) {
    return "复位范围有偏差\n服务图层的复位范围与矢量图层的复位范围的中心点有偏差，是否修正？";
  }

  // A service 1200 wide over vector data 100 wide gives 12, which is too large; 15 over 100 gives
  // 0.15, which is too small. One axis out of range is enough, and too large is reported first.
  const double width_ratio = service->Width() / vector->Width();
  const double height_ratio = service->Height() / vector->Height();
  if (width_ratio > kLargestSizeRatio || height_ratio > kLargestSizeRatio) {
    return "复位范围太大\n服务图层的复位范围远大于矢量图层的复位范围，是否修正？";
  }
  if (width_ratio < kSmallestSizeRatio || height_ratio < kSmallestSizeRatio) {
    return "复位范围太小\n服务图层的复位范围远小于矢量图层的复位范围，是否修正？";
  }
  return {};
}

CQelMapLayerStateCache::~CQelMapLayerStateCache() {
  // Only withdraws the pointer, which would otherwise outlive the states. The layers are not
  // restored here; that takes RestoreLayerState.
  if (remembered_states == &states_) remembered_states = nullptr;
}

void CQelMapLayerStateCache::LoadMapState(IGroupLayer* root) {
  // Without this, a second call would record layers hidden by the first as if that were their
  // proper state.
  RestoreLayerState();
  if (!root) return;
  for (const Ref<IMapLayer>& layer : AllLayersOf(*root)) states_.emplace_back(layer, LayerStateOf(*layer));
  remembered_states = &states_;
}

void CQelMapLayerStateCache::RestoreLayerState() {
  if (remembered_states == &states_) remembered_states = nullptr;
  PutStates(std::exchange(states_, {}));
}

ScopedRememberedStates::ScopedRememberedStates() {
  if (!remembered_states) return;

  // The present states are noted before the remembered ones replace them, so the destructor can
  // bring them back.
  for (const auto& [layer, state] : *remembered_states) for_pick_.emplace_back(layer, LayerStateOf(*layer));
  PutStates(*remembered_states);
}

ScopedRememberedStates::~ScopedRememberedStates() {
  // A null pointer means the cache has let go of its states. Hiding the layers again then would
  // leave nothing to show them later.
  if (remembered_states) PutStates(for_pick_);
}

}  // namespace lumbra
