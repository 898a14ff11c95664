#pragma once

#include <vector>

#include "lumbra/document/interfaces/group_layer.h"

namespace lumbra {

/// A walk over all layers below a group, one step for each call. It holds the group's children as they were when it
/// began, and walks each child group through that group's own walk, so FIRST and NEXT give each group before its
/// children and LAST and PREVIOUS the exact reverse.
class LayerWalk {
 public:
  /// Null at the end.
  Ref<IMapLayer> Step(IGroupLayer& group, Enum_Layer_Travel step);

 private:
  /// Null unless the child at the position is a group that gives a layer for `step`.
  Ref<IMapLayer> StepInside(Enum_Layer_Travel step) const;
  /// The child at the position, after which the position moves on.
  Ref<IMapLayer> TakeChild(Enum_Layer_Travel mode);

  std::vector<Ref<IMapLayer>> children_;  ///< In the order of the walk.
  size_t position_ = 0;
  Enum_Layer_Travel mode_ = FIRST;  ///< Which step enters, or continues inside, the child group at the position.
};

}  // namespace lumbra
