/*
 * Turns getters that answer through out-pointers into plain return values. The getters' result
 * codes are dropped, so a flag or state that is not written keeps its preset of 0 or invisible.
 */
#include "lumbra/document/interfaces/map_layer.h"

namespace lumbra {

bool IsCancelled(ICancel* cancel) {
  int32_t cancelled = 0;
  if (cancel) cancel->get_bCancel(&cancelled);
  return cancelled != 0;
}

std::string LayerNameOf(IMapLayer& layer) {
  std::string name;
  layer.get_LayerName(&name);
  return name;
}

Guid LayerClassOf(IMapLayer& layer) {
  Guid class_id;
  layer.get_LayerCLSID(&class_id);
  return class_id;
}

uint32_t LayerStateOf(IMapLayer& layer) {
  uint32_t state = kLayerInvisible;
  layer.get_LayerState(&state);
  return state;
}

}  // namespace lumbra
