#include "suite/shell/view/image_zoom.h"

#include "lumbra/document/interfaces/group_layer.h"
#include "lumbra/document/interfaces/image_layer.h"
#include "lumbra/document/map/map_interfaces.h"
#include "suite/project/project_library.h"
#include "suite/shell/shell_calls.h"

namespace lumbra {

ViewParameters AdjustedForImageLayers(const ViewParameters& fitted, const D_RECT& rect, bool by_mouse_wheel,
                                      ITransformation& scratch) {
  Ref<IMap> map;
  Ref<IMapLayer> root;
  const auto group =
      CXGetMap(CLGetGlobalQelData(), &map) && map->get_BasicLayer(&root) == S_OK ? root.As<IGroupLayer>() : nullptr;
  if (!group) return fitted;

  scratch.SetParameters(fitted);
  for (const Ref<IMapLayer>& layer : AllLayersOf(*group)) {
    int32_t visible = 0;
    const auto zoom = layer.As<IAdjustZoom>();
    if (zoom && layer->get_Visible(&visible) == S_OK && visible &&
        zoom->AdjustZoomScale(&scratch, rect.xmin, rect.ymin, rect.xmax, rect.ymax, by_mouse_wheel,
                              /*restore=*/false) == S_OK)
      return scratch.GetParameters();
  }
  return fitted;
}

}  // namespace lumbra
