#include "suite/shell/view/current_layer.h"

#include "platform/os/messages.h"
#include "suite/project/project_library.h"
#include "suite/shell/shell_calls.h"

namespace lumbra {

Ref<IMapLayer> LayerAt(const CurrentPath& current) {
  Ref<IMapLayer> layer;
  const std::optional<std::string> path = current();
  if (!path || !CXGetLayer(CLGetGlobalQelData(), *path, &layer)) return nullptr;
  return layer;
}

Ref<IMapLayer> ChosenLayer(const CurrentPath& current) {
  Ref<IMapLayer> layer = LayerAt(current);
  if (!layer) _uiMsgWarning("请先在工程树中选择一个图层。");
  return layer;
}

}  // namespace lumbra
