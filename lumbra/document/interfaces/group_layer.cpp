#include "lumbra/document/interfaces/group_layer.h"

namespace lumbra {
namespace {

void AppendLayersBelow(IGroupLayer& group, std::vector<Ref<IMapLayer>>& layers) {
  for (const Ref<IMapLayer>& child : ChildLayersOf(group)) {
    layers.push_back(child);
    if (const auto inner = child.As<IGroupLayer>()) AppendLayersBelow(*inner, layers);
  }
}

}  // namespace

std::vector<Ref<IMapLayer>> ChildLayersOf(IGroupLayer& group) {
  int32_t count = 0;
  group.get_LayerCount(&count);

  std::vector<Ref<IMapLayer>> children;
  for (int32_t index = 1; index <= count; ++index) {
    if (Ref<IMapLayer> child; group.get_Layer(index, &child) == S_OK && child) children.push_back(child);
  }
  return children;
}

std::vector<Ref<IMapLayer>> AllLayersOf(IGroupLayer& group) {
  std::vector<Ref<IMapLayer>> layers;
  AppendLayersBelow(group, layers);
  return layers;
}

}  // namespace lumbra
