#include "suite/shell/layer_editing.h"

#include "lumbra/document/edit_layers.h"
#include "lumbra/document/interfaces/group_layer.h"
#include "lumbra/document/interfaces/layer_roles.h"
#include "lumbra/document/map/map_interfaces.h"
#include "platform/framework/document_item.h"
#include "platform/geodb/classes/table_class.h"
#include "suite/project/items/data_item.h"
#include "suite/project/project_library.h"
#include "suite/shell/shell_calls.h"

namespace lumbra {
namespace {

CStoredCls* ClassOfItem(int index) {
  const tagQelDataItem* const item = CXGetItemInfo(CLGetGlobalQelData(), index);
  return item ? item->object : nullptr;
}

}  // namespace

bool EHSetLayerState(IMapLayer* layer, uint32_t state) {
  if (!layer) return false;

  const Ref<IMap> map = FindAncestor<IMap>(layer);
  if (map && state == kLayerActive) map->put_ActiveLayer(layer);
  const bool set = LayerStateOf(*layer) == state || layer->put_LayerState(state) == S_OK;

  Ref<IMapView> view;
  if (const auto editable = As<IEditLayer>(layer); editable && getActiveView(&view))
    editable->SyncEditLayer(view.get());
  EHInvalidate();
  return set;
}

void SetSubLayerState(IGroupLayer* group, uint32_t state) {
  if (!group) return;
  for (const Ref<IMapLayer>& layer : AllLayersOf(*group)) EHSetLayerState(layer.get(), state);
}

bool EHAskEditable(CObjectSpace* cls) {
  if (!cls || !cls->CanUpdate()) return false;

  CQelProject* const project = CLGetGlobalQelData();
  for (int index = 0; index < CXGetItemCount(project); ++index) {
    Ref<IMapLayer> layer;
    if (ClassOfItem(index) != cls || !CXGetLayer(project, CXGetItemDcPath(project, index), &layer)) continue;
    if (HasLevel(LayerStateOf(*layer), kLayerEditable)) return true;
  }
  return false;
}

bool UI_ReCalculateDomain(IMapLayer* layer) {
  if (const auto group = As<IGroupLayer>(layer)) {
    bool all_done = true;
    for (const Ref<IMapLayer>& child : ChildLayersOf(*group)) all_done &= UI_ReCalculateDomain(child.get());
    return all_done;
  }

  auto* const cls = dynamic_cast<CSpatialCls*>(ClassOfItem(CXGetIndexByLayer(CLGetGlobalQelData(), layer)));
  return cls && cls->RecalculateRange();
}

}  // namespace lumbra
