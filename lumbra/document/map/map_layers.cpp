#include "lumbra/document/interfaces/layer_roles.h"
#include "lumbra/document/interfaces/layer_state.h"
#include "lumbra/document/map/map.h"
#include "platform/framework/messages.h"

namespace lumbra {
namespace {

/// An editable layer stays active beside one of another class, and beside one of its own when it allows that.
bool StaysActiveBeside(IMapLayer& old_layer, IMapLayer* new_layer) {
  const auto editable = As<IEditLayer>(&old_layer);
  if (!editable || !new_layer) return false;
  if (LayerClassOf(old_layer) != LayerClassOf(*new_layer)) return true;

  int32_t allowed = 0;
  editable->get_AllowMultiActive(&allowed);
  return allowed != 0;
}

void Deactivate(IMapLayer& layer) {
  const auto abilities = As<IQueryLayerState>(&layer);
  if (!abilities) {
    layer.put_Active(false);
    return;
  }

  int32_t can_edit = 1;
  abilities->get_CanEditable(&can_edit);
  if (!can_edit) layer.put_LayerState(kLayerVisible);
}

/// The group that takes a layer meant to follow `pre_layer`; null when that is not below `group`.
Ref<IGroupLayer> FindReceivingGroup(IGroupLayer& group, IMapLayer* pre_layer) {
  for (const Ref<IMapLayer>& child : ChildLayersOf(group)) {
    const auto child_group = child.As<IGroupLayer>();
    if (IsSameObject(child.get(), pre_layer)) return child_group ? child_group : &group;
    if (!child_group) continue;
    if (auto found = FindReceivingGroup(*child_group, pre_layer)) return found;
  }
  return nullptr;
}

}  // namespace

IGroupLayer& CLumbra::EditRoot() {
  MarkModified();
  return *root_;
}

HRESULT CLumbra::get_ActiveLayer(Ref<IMapLayer>* layer) {
  if (!active_layer_ || !HasLevel(LayerStateOf(*active_layer_), kLayerActive)) return S_FALSE;
  return Give(layer, active_layer_);
}

HRESULT CLumbra::put_ActiveLayer(IMapLayer* layer) {
  MarkModified();
  if (active_layer_ && !StaysActiveBeside(*active_layer_, layer)) Deactivate(*active_layer_);

  active_layer_ = layer;
  if (layer) layer->put_Active(true);

  MGR_API_SendMessage(kActiveLayerChangedMessage, Variant::Unknown(layer));
  return S_OK;
}

HRESULT CLumbra::InsertLayer(IMapLayer* pre_layer, IMapLayer* layer, int32_t is_child) {
  if (is_child && !pre_layer) return S_FALSE;
  MarkModified();

  if (is_child) {
    const auto parent = As<IGroupLayer>(pre_layer);
    return parent ? parent->Add(layer) : E_NOINTERFACE;
  }

  Ref<IGroupLayer> receiver = FindReceivingGroup(*root_, pre_layer);
  if (!receiver) receiver = root_;

  const HRESULT added = receiver->Add(layer);
  return added == S_OK ? receiver->MoveLayer(layer, pre_layer) : added;
}

}  // namespace lumbra
