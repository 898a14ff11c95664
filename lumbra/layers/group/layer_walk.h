#pragma once

#include <vector>

#include "lumbra/document/interfaces/group_layer.h"

namespace lumbra {

/// A walk over all layers below a group, one step for each call. It holds the layers as they were when it began, and
/// lets go of each when it has given it.
class LayerWalk {
 public:
  /// Null at the end, and for a step that does not continue the walk that was begun.
  Ref<IMapLayer> Step(IGroupLayer& group, Enum_Layer_Travel step);

 private:
  std::vector<Ref<IMapLayer>> remaining_;  ///< The next one last.
  Enum_Layer_Travel continuation_ = NEXT;
};

}  // namespace lumbra
