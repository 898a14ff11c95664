#pragma once

#include <string>
#include <string_view>

#include "lumbra/document/interfaces/layer_state.h"
#include "platform/object/unknown.h"

namespace lumbra {

class CObjectSpace;
struct D_RECT;
struct IDisplay;
struct MAP_SRSstruct;

/// Tells a drawing to stop. Every layer of one map shares it.
struct ICancel : Interface<"8E47B3A9-0C61-4F58-9D2A-B5137E6C40D8"_guid> {
  virtual HRESULT get_bCancel(int32_t* cancelled) = 0;
  virtual HRESULT put_bCancel(int32_t cancelled) = 0;
};

/// What every layer of a map offers.
///
/// A layer that does not keep a setting answers S_OK for it and writes nothing, so callers preset their out-values. A
/// null out-pointer gives S_FALSE.
struct IMapLayer : Interface<"30F4599D-4702-4A63-8046-9BE89C64CB3A"_guid> {
  /// The display scales between which the layer draws. Equal limits mean no limit.
  virtual HRESULT get_MinScale(double* scale) = 0;
  virtual HRESULT put_MinScale(double scale) = 0;
  virtual HRESULT get_MaxScale(double* scale) = 0;
  virtual HRESULT put_MaxScale(double scale) = 0;

  /// At most 127 GBK bytes are kept. A layer over a class answers S_FALSE for an empty name.
  virtual HRESULT get_LayerName(std::string* name) = 0;
  virtual HRESULT put_LayerName(std::string_view name) = 0;
  virtual HRESULT get_LayerIndex(int16_t* index) = 0;
  virtual HRESULT put_LayerIndex(int16_t index) = 0;

  virtual HRESULT get_AreaOfInterest(D_RECT* area) = 0;
  /// The extent of the data. `valid` is above 0 when there is one; a group counts its children that have one.
  virtual HRESULT GetLayerBound(D_RECT* bound, int32_t* valid) = 0;
  virtual HRESULT put_LayerBound(const D_RECT& bound) = 0;
  virtual HRESULT put_SpatialReference(int32_t reference_id) = 0;
  /// Zero the record first: a layer without a reference of its own answers S_OK and leaves it.
  virtual HRESULT GetSRS(MAP_SRSstruct* reference) = 0;

  /// The state as a whole and level by level; see "layer_state.h".
  virtual HRESULT get_LayerState(uint32_t* state) = 0;
  virtual HRESULT put_LayerState(uint32_t state) = 0;
  virtual HRESULT get_Visible(int32_t* visible) = 0;
  virtual HRESULT put_Visible(int32_t visible) = 0;
  virtual HRESULT get_Selectable(int32_t* selectable) = 0;
  virtual HRESULT put_Selectable(int32_t selectable) = 0;
  virtual HRESULT get_Editable(int32_t* editable) = 0;
  virtual HRESULT put_Editable(int32_t editable) = 0;
  virtual HRESULT get_Active(int32_t* active) = 0;
  virtual HRESULT put_Active(int32_t active) = 0;
  virtual HRESULT get_Cached(int32_t* cached) = 0;
  virtual HRESULT put_Cached(int32_t cached) = 0;

  /// S_FALSE when the layer does not draw. `cancel`, which may be null, learns whether the drawing was cancelled.
  virtual HRESULT Draw(int16_t type, IDisplay* display, ICancel* cancel) = 0;
  /// The reference scale of the symbols.
  virtual HRESULT get_SymbolScale(double* scale) = 0;
  virtual HRESULT put_SymbolScale(double scale) = 0;
  virtual HRESULT get_DispSymbolFlag(int32_t* flag) = 0;
  virtual HRESULT put_DispSymbolFlag(int32_t flag) = 0;

  /// Allows the layer to open its data, which it does when it first needs them. `connected` is above 0 when it may.
  virtual HRESULT ConnectData(int16_t* connected) = 0;
  /// 0 after the data could not be opened.
  virtual HRESULT get_Valid(int32_t* valid) = 0;
  /// Makes the layer show a class that the caller opened, and keeps open until it is detached or the layer is gone.
  virtual HRESULT Attach_XClsHandle(CObjectSpace* opened_class) = 0;
  virtual HRESULT Detach_XClsHandle() = 0;

  virtual HRESULT get_LayerCLSID(Guid* class_id) = 0;
  /// The ProgID of the layer's property pages.
  virtual HRESULT get_UIClsID(std::string* prog_id) = 0;
  /// The name of the layer's own icon.
  virtual HRESULT get_LayerIcon(std::string* icon) = 0;
};

/// False without a cancel object.
bool IsCancelled(ICancel* cancel);

std::string LayerNameOf(IMapLayer& layer);
uint32_t LayerStateOf(IMapLayer& layer);
Guid LayerClassOf(IMapLayer& layer);

}  // namespace lumbra
