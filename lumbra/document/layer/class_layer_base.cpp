/*
 * Adds to the common layer what a layer over a class keeps, and enters it in the edit lists of
 * views under the entries its subclass supplies.
 */
#include "lumbra/document/layer/class_layer_base.h"

#include "lumbra/document/edit_layers.h"
#include "lumbra/document/tree/property_names.h"

namespace lumbra {

HRESULT ClassLayerBase::get_LayerName(std::string* name) {
  // The base answers S_FALSE for a null pointer, so the name is dereferenced only after S_OK.
  return OkOrFalse(LayerBase::get_LayerName(name) == S_OK && !name->empty());
}

HRESULT ClassLayerBase::put_Cached(int32_t cached) {
  // Switching off caps the state at 15, so 31 becomes 15 while 3 stays 3.
  return ChangeStateQuietly(cached ? kLayerCached : WithLevel(info_.state, kLayerCached, false));
}

HRESULT ClassLayerBase::put_SymbolScale(double scale) {
  symbol_scale_ = scale;
  WriteNodeValue(kSymbolScaleKey, NodeTextOf(scale));
  return S_OK;
}

HRESULT ClassLayerBase::put_DispSymbolFlag(int32_t flag) {
  symbol_flag_ = static_cast<int8_t>(flag);
  return StoreProperty(kSymbolFlagProperty, Variant::I4(flag));
}

HRESULT ClassLayerBase::RemoveFromAllViews() {
  removeFromAllMapView(this);
  return S_OK;
}

HRESULT ClassLayerBase::Register(IUnknown* view, uint32_t state) {
  const std::vector<EditEntry> entries = EditEntries();
  for (const EditEntry& entry : entries) SyncEditLists(view, state, entry);
  return OkOrFalse(!entries.empty());
}

}  // namespace lumbra
