#include "lumbra/document/edit_layers.h"

#include "platform/object/class_registry.h"

namespace lumbra {
namespace {

template <class Operation, class... Arguments>
bool AskManager(Operation operation, Arguments... arguments) {
  const auto manager = CreateInstance<IEditLayerManager>(CLSID_EditLayerManager);
  return manager && (*manager.*operation)(arguments...) == S_OK;
}

}  // namespace

bool putEditLayer(IUnknown* view, EditList list, uint32_t kinds, IUnknown* layer, IUnknown* owner) {
  return AskManager(&IEditLayerManager::PutEditLayer, view, list, kinds, layer, owner);
}

bool getEditLayer(IUnknown* view, EditList list, uint32_t kinds, Ref<IUnknown>* layer, Ref<IUnknown>* owner) {
  return AskManager(&IEditLayerManager::GetEditLayer, view, list, kinds, owner, layer);
}

bool removeEditLayer(IUnknown* view, EditList list, uint32_t kinds, IUnknown* layer) {
  return AskManager(&IEditLayerManager::RemoveEditLayer, view, list, kinds, layer);
}

bool putAVEditLayer(EditList list, uint32_t kinds, IUnknown* layer, IUnknown* owner) {
  return AskManager(&IEditLayerManager::PutAVEditLayer, list, kinds, layer, owner);
}

bool getAVEditLayer(EditList list, uint32_t kinds, Ref<IUnknown>* layer, Ref<IUnknown>* owner) {
  return AskManager(&IEditLayerManager::GetAVEditLayer, list, kinds, owner, layer);
}

bool removeAVEditLayer(EditList list, uint32_t kinds, IUnknown* layer) {
  return AskManager(&IEditLayerManager::RemoveAVEditLayer, list, kinds, layer);
}

bool getActiveView(Ref<IMapView>* view) { return AskManager(&IEditLayerManager::GetActiveView, view); }

bool putActiveView(IMapView* view) { return AskManager(&IEditLayerManager::PutActiveView, view); }

bool removeFromAllMapView(IUnknown* layer) { return AskManager(&IEditLayerManager::RemoveFromAllMapView, layer); }

bool removeEditList(IUnknown* view) { return AskManager(&IEditLayerManager::RemoveEditList, view); }

bool removeAllEditList() { return AskManager(&IEditLayerManager::RemoveAllEditList); }

bool resetEditList(IUnknown* view) { return AskManager(&IEditLayerManager::ResetEditList, view); }

bool resetAllEditList() { return AskManager(&IEditLayerManager::ResetAllEditList); }

bool RegisterEditLayerType(const Guid& layer_class) {
  uint32_t kind = 0;
  AskManager(&IEditLayerManager::RegisterEditLayerType, layer_class, &kind);
  return kind != 0;
}

bool TryToUpdateActiveMapView(bool all) {
  Ref<IMapView> view;
  getActiveView(&view);
  return view && view->Update(all ? kUpdateEverything : kUpdateAllButMap) == S_OK;
}

}  // namespace lumbra
