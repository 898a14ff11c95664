#pragma once

#include <optional>

#include "lumbra/document/interfaces/map_layer.h"
#include "lumbra/document/layer/layer_record.h"
#include "lumbra/document/node/node_link.h"
#include "lumbra/document/tree/item.h"
#include "platform/storage/persist.h"

namespace lumbra {

/// What is constant for a layer class.
struct LayerTraits {
  Guid class_id;
  /// Empty for a class without property pages.
  std::string_view ui_prog_id;
  /// The property under which a new name is published.
  std::string_view name_property = "LayerName";
  /// Whether "OLD_STATE" is published before each change of state.
  bool announces_old_state = true;
  /// Whether a state that is not 0 also makes a parent older-format file layer visible.
  bool shows_file_layer_parent = false;
};

enum class LayerSetting { kName, kScale, kState, kCached };

/// The base of every layer: its record, its face in the document tree, and the setters that all layers share. A setter
/// keeps the value, publishes it as a property and writes it to the configuration node, once there is one.
///
/// What only some layers keep is answered S_OK without a value. A class adds `Traits`, `Draw`, `GetLayerBound` and its
/// persistence, and lists `IDcNodeItemImpl` beside this base when it can be attached to a node.
class LayerBase : public Implements<IMapLayer, IPersist, IDocumentItemImpl, NodeLink> {
 public:
  HRESULT GetClassID(Guid* class_id) override { return Give(class_id, Traits().class_id); }
  HRESULT get_LayerCLSID(Guid* class_id) override { return GetClassID(class_id); }
  HRESULT get_UIClsID(std::string* prog_id) override;

  HRESULT get_MinScale(double* scale) override { return Give(scale, info_.min_scale); }
  HRESULT put_MinScale(double scale) override;
  HRESULT get_MaxScale(double* scale) override { return Give(scale, info_.max_scale); }
  HRESULT put_MaxScale(double scale) override;
  HRESULT get_LayerName(std::string* name) override { return Give(name, info_.name); }
  HRESULT put_LayerName(std::string_view name) override;

  HRESULT get_LayerState(uint32_t* state) override { return Give(state, info_.state); }
  HRESULT put_LayerState(uint32_t state) override { return ChangeState(state); }
  HRESULT get_Visible(int32_t* visible) override { return Give(visible, IsVisible()); }
  HRESULT put_Visible(int32_t visible) override { return SwitchLevel(kLayerVisible, visible); }
  HRESULT get_Selectable(int32_t* selectable) override { return Give(selectable, info_.state >= kLayerSelectable); }
  HRESULT put_Selectable(int32_t selectable) override { return SwitchLevel(kLayerSelectable, selectable); }
  HRESULT get_Editable(int32_t* editable) override { return Give(editable, HasLevel(info_.state, kLayerEditable)); }
  HRESULT put_Editable(int32_t editable) override { return SwitchLevel(kLayerEditable, editable); }
  HRESULT get_Active(int32_t* active) override { return Give(active, HasLevel(info_.state, kLayerActive)); }
  HRESULT put_Active(int32_t active) override { return SwitchLevel(kLayerActive, active); }

  /// Answers that the layer may connect, and does nothing more.
  HRESULT ConnectData(int16_t* connected) override { return Give(connected, 1, S_OK); }

  HRESULT get_Cached(int32_t*) override { return S_OK; }
  HRESULT put_Cached(int32_t) override { return S_OK; }
  HRESULT get_LayerIndex(int16_t*) override { return S_OK; }
  HRESULT put_LayerIndex(int16_t) override { return S_OK; }
  HRESULT get_AreaOfInterest(D_RECT*) override { return S_OK; }
  HRESULT put_LayerBound(const D_RECT&) override { return S_OK; }
  HRESULT put_SpatialReference(int32_t) override { return S_OK; }
  HRESULT GetSRS(MAP_SRSstruct*) override { return S_OK; }
  HRESULT get_SymbolScale(double*) override { return S_OK; }
  HRESULT put_SymbolScale(double) override { return S_OK; }
  HRESULT get_DispSymbolFlag(int32_t*) override { return S_OK; }
  HRESULT put_DispSymbolFlag(int32_t) override { return S_OK; }
  HRESULT get_Valid(int32_t*) override { return S_OK; }
  HRESULT Attach_XClsHandle(CObjectSpace*) override { return S_OK; }
  HRESULT Detach_XClsHandle() override { return S_OK; }
  HRESULT get_LayerIcon(std::string*) override { return S_OK; }

 protected:
  virtual LayerTraits Traits() const = 0;

  /// A setting has been stored and is about to be published. By default only a new name marks the layer modified.
  virtual void OnSettingChanged(LayerSetting setting);

  /// What the node keeps for a state, if anything. By default a selectable layer is kept as "VISIBLE".
  virtual std::optional<std::string_view> NodeWordOf(uint32_t state) const;
  virtual std::string NodeTextOf(double scale) const { return FormatNodeNumber(scale); }

  /// The way of every state setter: announces the old state, stores the new one, publishes it under `property` and
  /// writes the node. A layer that is switched on inside an older-format file layer also makes that one visible.
  HRESULT ChangeState(uint32_t state, std::string_view property = "State");
  /// The way of `put_Cached`, which neither publishes the new state nor writes it to the node.
  HRESULT ChangeStateQuietly(uint32_t state);
  void AnnounceOldState();
  void WriteStateToNode();

  bool IsVisible() const { return HasLevel(info_.state, kLayerVisible); }

  tag_LayerDispInfo info_;
  /// Whether the layer has changed since it was loaded or saved.
  bool modified_ = false;

 private:
  HRESULT SwitchLevel(uint32_t level, bool on) { return put_LayerState(WithLevel(info_.state, level, on)); }
  HRESULT PublishScale(std::string_view property, std::string_view key, double scale);
};

}  // namespace lumbra
