/*
 * Creates a layer and drags it into the scratch group; any result but S_OK resets the caller's
 * reference.
 */
#include "lumbra/document/map/temp_group.h"

namespace lumbra {

HRESULT TempGroup::CreateLayer(const Guid& class_id, Ref<IMapLayer>* layer) {
  if (!layer) return S_FALSE;

  HRESULT result = CreateInstance(class_id, layer);
  if (Succeeded(result)) result = group_->DragIn(layer->get(), nullptr);
  if (result != S_OK) *layer = nullptr;
  return result;
}

}  // namespace lumbra
