#include "lumbra/layers/group/group_layer_impl.h"
#include "platform/framework/messages.h"

namespace lumbra {
namespace {

void RemoveFromEditLists(IMapLayer* layer) {
  if (const auto editable = As<IEditLayer>(layer)) editable->RemoveFromAllViews();
}

}  // namespace

HRESULT GroupLayerImpl::Add(IMapLayer* layer) {
  if (!CanHold(layer)) return S_FALSE;

  int16_t connected = 0;
  layer->ConnectData(&connected);
  return connected > 0 ? AppendChild(layer) : S_FALSE;
}

HRESULT GroupLayerImpl::AppendChild(IMapLayer* layer) {
  const auto item = As<IDocumentItem>(layer);
  if (!item) return S_FALSE;

  LeaveFormerGroup(item.get());
  RegisterChild(layer);
  return AppendItemInternal(item.get());
}

HRESULT GroupLayerImpl::DragIn(IMapLayer* layer, IMapLayer* previous) {
  const auto item = As<IDocumentItem>(layer);
  if (!CanHold(item.get())) return S_FALSE;

  LeaveFormerGroup(item.get());
  RegisterChild(layer);
  return InsertItemInternal(item.get(), As<IDocumentItem>(previous).get());
}

HRESULT GroupLayerImpl::MoveLayer(IMapLayer* layer, IMapLayer* previous) {
  const auto item = As<IDocumentItem>(layer);
  IDocumentItem* const moved[] = {item.get()};
  return MoveItems(moved, As<IDocumentItem>(previous).get());
}

HRESULT GroupLayerImpl::MoveItems(std::span<IDocumentItem* const> items, IDocumentItem* ref) {
  modified_ = true;
  return IDocumentGroupItemImpl::MoveItems(items, ref);
}

HRESULT GroupLayerImpl::Remove(IMapLayer* layer) {
  if (!layer) return S_FALSE;

  const HRESULT result = RemoveChild(layer);
  MGR_API_SendMessage(kLayerRemovedMessage, Variant::Unknown(this));
  return result;
}

HRESULT GroupLayerImpl::RemoveChild(IMapLayer* layer) {
  if (!layer) return S_FALSE;

  const auto item = As<IDocumentItem>(layer);
  UnregisterChild(layer);
  return RemoveItemInternal(item.get());
}

HRESULT GroupLayerImpl::Delete(IMapLayer* layer) {
  if (const auto group = As<IGroupLayer>(layer); group && !group.As<IEditLayer>()) {
    Ref<IMapLayer> below;
    for (auto step = FIRST; group->EnumLayer(step, &below) == S_OK; step = NEXT) RemoveFromEditLists(below.get());
  }
  return Remove(layer);
}

HRESULT GroupLayerImpl::DragOut(IMapLayer* layer) {
  if (!layer) return S_FALSE;

  const auto item = As<IDocumentItem>(layer);
  UnregisterChild(layer);
  return TakeItemOut(item.get());
}

HRESULT GroupLayerImpl::Clear() {
  modified_ = true;
  Container().Clear();
  return RemoveAllItems();
}

HRESULT GroupLayerImpl::get_Layer(int32_t index, Ref<IMapLayer>* layer) {
  const std::vector<Ref<IMapLayer>> layers = ChildLayers();
  if (index < 1 || index > std::ssize(layers)) return S_FALSE;
  return Give(layer, layers[index - 1]);
}

std::vector<Ref<IMapLayer>> GroupLayerImpl::ChildLayers() const {
  std::vector<Ref<IMapLayer>> layers;
  for (const Ref<IDocumentItem>& child : children()) {
    if (auto layer = child.As<IMapLayer>()) layers.push_back(std::move(layer));
  }
  return layers;
}

HRESULT GroupLayerImpl::EnumLayer(Enum_Layer_Travel step, Ref<IMapLayer>* layer) {
  if (!layer || step < FIRST || step > PREVIOUS) return S_FALSE;

  *layer = walk_.Step(*this, step);
  return OkOrFalse(layer->get());
}

void GroupLayerImpl::RegisterChild(IUnknown* child) {
  Container().Add(child, PersistentClassOf(child));
  modified_ = true;
}

void GroupLayerImpl::UnregisterChild(IMapLayer* layer) {
  RemoveFromEditLists(layer);
  Container().Remove(layer);
  modified_ = true;
}

}  // namespace lumbra
