#pragma once

#include "lumbra/document/layer/edit_registration.h"
#include "lumbra/document/layer/layer_base.h"
#include "lumbra/document/node/node_item.h"

namespace lumbra {

/// The base of the layers that show one class of a geodatabase and are stored in a stream. It adds what they keep
/// beyond `LayerBase`, their binding to a node and their entries in the edit lists. Opening the class is the
/// subclass's.
class ClassLayerBase : public Implements<LayerBase, IPersistStream, IDcNodeItemImpl, IEditLayer> {
 public:
  HRESULT get_LayerName(std::string* name) override;
  HRESULT get_AreaOfInterest(D_RECT* area) override { return Give(area, info_.area_of_interest); }
  HRESULT get_Valid(int32_t* valid) override { return Give(valid, valid_, E_POINTER); }
  HRESULT get_Cached(int32_t* cached) override { return Give(cached, info_.state == kLayerCached, E_POINTER); }
  HRESULT put_Cached(int32_t cached) override;

  HRESULT get_SymbolScale(double* scale) override { return Give(scale, symbol_scale_); }
  /// Keeps the scale and writes it to the node.
  HRESULT put_SymbolScale(double scale) override;
  HRESULT get_DispSymbolFlag(int32_t* flag) override { return Give(flag, symbol_flag_); }
  /// Keeps the low byte and publishes the whole value.
  HRESULT put_DispSymbolFlag(int32_t flag) override;

  HRESULT IsDirty() override { return OkOrFalse(modified_); }
  HRESULT GetSizeMax(uint64_t*) override { return S_OK; }

  HRESULT SyncEditLayer(IUnknown* view) override { return Register(view, info_.state); }
  HRESULT PutEditLayer(IUnknown* view) override { return Register(view, kLayerActive); }
  HRESULT RemoveFromAllViews() override;
  HRESULT get_AllowMultiActive(int32_t*) override { return S_OK; }

 protected:
  /// What the layer enters in the edit lists: mostly itself, under the kinds of its class. Nothing when the class is
  /// not available.
  virtual std::vector<EditEntry> EditEntries() = 0;

  double symbol_scale_ = 1;
  int8_t symbol_flag_ = 0;
  /// False while the class is being opened and after that failed.
  bool valid_ = true;

 private:
  HRESULT Register(IUnknown* view, uint32_t state);
};

}  // namespace lumbra
