#include "suite/shell/view/map_tips.h"

#include <ranges>

#include "lumbra/document/interfaces/class_layers.h"
#include "lumbra/document/interfaces/group_layer.h"

namespace lumbra {

std::string TipAt(IMap& map, IDisplay& display, D_DOT point, double distance) {
  Ref<IMapLayer> root;
  const auto group = map.get_BasicLayer(&root) == S_OK ? root.As<IGroupLayer>() : nullptr;
  if (!group) return {};

  // The last layer is drawn over the others.
  for (const Ref<IMapLayer>& layer : AllLayersOf(*group) | std::views::reverse) {
    int32_t visible = 0;
    const auto features = layer.As<IFeatureLayer>();
    if (!features || layer->get_Visible(&visible) != S_OK || !visible) continue;

    std::string tip;
    int32_t hit = 0;
    if (features->GetDynamicAttTip(&tip, &hit, &display, point.x, point.y, distance) == S_OK && hit && !tip.empty())
      return tip;
  }
  return {};
}

}  // namespace lumbra
