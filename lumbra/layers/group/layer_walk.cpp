/*
 * Gives a tree of layers as one sequence, resuming at position_ on each call. For a group G with a
 * and b inside and a layer c after it, FIRST and NEXT give G, a, b, c; LAST and PREVIOUS give c,
 * b, a, G.
 */
#include "lumbra/layers/group/layer_walk.h"

#include <algorithm>

namespace lumbra {

Ref<IMapLayer> LayerWalk::Step(IGroupLayer& group, Enum_Layer_Travel step) {
  switch (step) {
    case FIRST:
    case LAST:
      children_ = ChildLayersOf(group);
      // Reversing the copy lets position_ count upwards in both directions.
      if (step == LAST) std::ranges::reverse(children_);
      position_ = 0;
      if (children_.empty()) return nullptr;
      if (step == FIRST) {
        mode_ = FIRST;
        return children_.front();
      }
      if (Ref<IMapLayer> inside = StepInside(LAST)) {
        mode_ = PREVIOUS;
        return inside;
      }
      return TakeChild(LAST);
    case NEXT:
      if (position_ >= children_.size()) return nullptr;
      if (Ref<IMapLayer> inside = StepInside(mode_)) {
        mode_ = NEXT;
        return inside;
      }
      // The group here is used up; the next child is returned first and entered only by the
      // following NEXT.
      mode_ = FIRST;
      if (++position_ >= children_.size()) return nullptr;
      return children_[position_];
    case PREVIOUS:
      if (position_ >= children_.size()) return nullptr;
      if (Ref<IMapLayer> inside = StepInside(mode_)) {
        mode_ = PREVIOUS;
        return inside;
      }
      return TakeChild(LAST);
  }
  return nullptr;
}

Ref<IMapLayer> LayerWalk::StepInside(Enum_Layer_Travel step) const {
  const auto group = children_[position_].As<IGroupLayer>();
  Ref<IMapLayer> layer;
  return group && group->EnumLayer(step, &layer) == S_OK ? layer : nullptr;
}

Ref<IMapLayer> LayerWalk::TakeChild(Enum_Layer_Travel mode) {
  mode_ = mode;
  // The position is already on the next child, which `mode` will enter from its end.
  return children_[position_++];
}

}  // namespace lumbra
