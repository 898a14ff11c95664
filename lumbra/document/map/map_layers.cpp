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

/// The group that takes a layer placed by `pre_layer`: the last group met on the way down to it, itself included. The
/// root, when the walk meets no group or no `pre_layer`.
Ref<IGroupLayer> FindReceivingGroup(IGroupLayer& root, IMapLayer* pre_layer) {
  Ref<IGroupLayer> last_group;
  for (const Ref<IMapLayer>& layer : AllLayersOf(root)) {
    if (auto group = layer.As<IGroupLayer>()) last_group = std::move(group);
    if (IsSameObject(layer.get(), pre_layer)) return last_group ? last_group : Ref<IGroupLayer>(&root);
  }
  return Ref<IGroupLayer>(&root);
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
  MarkModified();
  if (is_child) {
    const auto parent = As<IGroupLayer>(pre_layer);
    if (!pre_layer) return S_FALSE;
    return parent ? parent->Add(layer) : E_NOINTERFACE;
  }

  const Ref<IGroupLayer> receiver = FindReceivingGroup(*root_, pre_layer);
  const HRESULT added = receiver->Add(layer);
  return added == S_OK ? receiver->MoveLayer(layer, pre_layer) : added;
}

}  // namespace lumbra
