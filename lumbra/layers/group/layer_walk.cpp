#include "lumbra/layers/group/layer_walk.h"

#include <algorithm>

namespace lumbra {

Ref<IMapLayer> LayerWalk::Step(IGroupLayer& group, Enum_Layer_Travel step) {
  if (step == FIRST || step == LAST) {
    remaining_ = AllLayersOf(group);
    if (step == FIRST) std::ranges::reverse(remaining_);
    continuation_ = step == FIRST ? NEXT : PREVIOUS;
  } else if (step != continuation_) {
    return nullptr;
  }
  if (remaining_.empty()) return nullptr;

  const Ref<IMapLayer> next = remaining_.back();
  remaining_.pop_back();
  return next;
}

}  // namespace lumbra
