#pragma once

#include "lumbra/document/interfaces/group_layer.h"
#include "lumbra/document/interfaces/layer_roles.h"
#include "lumbra/document/layer/layer_base.h"
#include "lumbra/document/persistence/group_container.h"
#include "lumbra/document/tree/group_item.h"
#include "lumbra/layers/group/layer_walk.h"
#include "platform/geometry/spatial_reference.h"

namespace lumbra {

/// All that a group layer does, as a base for the layers that are groups with something more.
///
/// The children are the document item's; the container beside them gives each its place in the storage. A group's state
/// is its own and never reaches the children, and it has no scale test: each child makes its own.
class GroupLayerImpl
    : public Implements<IGroupLayer, IThemeRender, IPersistStorage, LayerBase, IDocumentGroupItemImpl> {
 public:
  GroupLayerImpl();

  // Settings. Switching a level off clears its bits and keeps the higher ones.
  HRESULT get_LayerCLSID(Guid* class_id) override { return Give(class_id, Traits().class_id, S_OK); }
  HRESULT get_LayerState(uint32_t* state) override { return Give(state, info_.state, E_POINTER); }
  HRESULT put_LayerState(uint32_t state) override { return ChangeState(state, kStateProperty); }
  HRESULT get_Visible(int32_t* visible) override { return Give(visible, IsVisible(), S_OK); }
  HRESULT put_Visible(int32_t visible) override { return ChangeState(visible ? kLayerVisible : kLayerInvisible); }
  HRESULT get_Selectable(int32_t* selectable) override;
  HRESULT put_Selectable(int32_t selectable) override;
  HRESULT get_Editable(int32_t* editable) override { return Give(editable, info_.state >= kLayerEditable); }
  HRESULT put_Editable(int32_t editable) override { return ChangeState(StateWithBits(kLayerEditable, editable)); }
  /// A group never counts as active, and its setter answers S_FALSE although it changes the state.
  HRESULT get_Active(int32_t* active) override { return Give(active, false, S_OK); }
  HRESULT put_Active(int32_t active) override;
  HRESULT get_Cached(int32_t* cached) override { return Give(cached, IsVisible()); }
  HRESULT put_Cached(int32_t cached) override { return ChangeStateQuietly(StateWithBits(kLayerCached, cached)); }

  HRESULT get_Valid(int32_t* valid) override { return Give(valid, true); }
  HRESULT get_LayerIndex(int16_t* index) override { return Give(index, index_); }
  HRESULT put_LayerIndex(int16_t index) override { return Keep(index_, index); }
  HRESULT get_Expand(int16_t* expanded) override { return Give(expanded, expanded_); }
  HRESULT put_Expand(int16_t expanded) override { return Keep(expanded_, static_cast<int8_t>(expanded)); }

  // Extent.
  HRESULT get_AreaOfInterest(D_RECT* area) override { return Give(area, info_.bound, S_OK); }
  HRESULT put_LayerBound(const D_RECT& bound) override { return Keep(info_.bound, bound); }
  HRESULT GetLayerBound(D_RECT* bound, int32_t* valid) override;
  HRESULT put_SpatialReference(int32_t reference_id) override;
  HRESULT get_ProjTransFlag(int32_t* flag) override { return Give(flag, projection_flag_); }
  HRESULT put_ProjTransFlag(int32_t flag) override { return Keep(projection_flag_, flag); }
  HRESULT SetMapDynamicProj(const MAP_SRSstruct* target) override;

  // Children.
  HRESULT Add(IMapLayer* layer) override;
  HRESULT DragIn(IMapLayer* layer, IMapLayer* previous) override;
  HRESULT MoveLayer(IMapLayer* layer, IMapLayer* previous) override;
  HRESULT MoveItems(std::span<IDocumentItem* const> items, IDocumentItem* ref) override;
  HRESULT Remove(IMapLayer* layer) override;
  HRESULT Delete(IMapLayer* layer) override;
  HRESULT DragOut(IMapLayer* layer) override;
  HRESULT Clear() override;
  /// Counts, and numbers from 1, the children that are layers: an item that is none is the document tree's alone.
  HRESULT get_LayerCount(int32_t* count) override { return Give(count, static_cast<int32_t>(ChildLayers().size())); }
  HRESULT get_Layer(int32_t index, Ref<IMapLayer>* layer) override;
  HRESULT EnumLayer(Enum_Layer_Travel step, Ref<IMapLayer>* layer) override;

  // Drawing.
  HRESULT Draw(int16_t type, IDisplay* display, ICancel* cancel) override;
  HRESULT DynamicDraw(IDisplay* display) override;
  HRESULT GetLabelLayer(std::vector<LayerLabelInfo>* layers) override;
  HRESULT DrawThemes(IDisplay*, ICancel*) override { return S_FALSE; }
  HRESULT DrawThemesPass2(IDisplay* display, ICancel* cancel) override;
  HRESULT get_Themes(Ref<IUnknown>*) override { return S_FALSE; }
  HRESULT Reserved6(int32_t) override { return S_FALSE; }

  // Persistence.
  HRESULT IsDirty() override;
  /// For a group without children. They are connected unless the storage has state bits. S_FALSE when the storage holds
  /// no group or a child does not connect; what could be read is there all the same.
  HRESULT Load(IStorage* storage) override;
  HRESULT Save(IStorage* storage, bool same_as_load) override;
  HRESULT SaveCompleted(IStorage*) override { return Keep(modified_, false); }

 protected:
  LayerTraits Traits() const override;
  void OnAdoptingChild(IDocumentItem* child) override { RegisterChild(child); }

  /// Appends a layer without connecting it.
  HRESULT AppendChild(IMapLayer* layer);
  /// `Remove` without its message to the host.
  HRESULT RemoveChild(IMapLayer* layer);

 private:
  std::vector<Ref<IMapLayer>> ChildLayers() const;
  uint32_t StateWithBits(uint32_t bits, bool on) const { return on ? info_.state | bits : info_.state & ~bits; }

  void RegisterChild(IUnknown* child);
  /// Takes a layer off the edit lists and out of the container.
  void UnregisterChild(IMapLayer* layer);

  /// In the map's reference. Nothing for a child that has no bound.
  std::optional<D_RECT> BoundOfChild(IMapLayer& child, int32_t* valid);

  /// The container, once its class is known: a base cannot ask for that while it is being constructed.
  CGroupItemContainer& Container();
  tag_GroupLayerHead Header() const { return {info_, expanded_, header_reserve_}; }
  bool AppendLoadedChildren(bool connect);

  std::optional<CGroupItemContainer> container_;
  LayerWalk walk_;
  int16_t index_ = 0;
  int8_t expanded_ = 0;
  decltype(tag_GroupLayerHead::reserved) header_reserve_{};

  int32_t projection_flag_ = 0;
  MAP_SRSstruct map_reference_;
  CoordinateTransformer transformer_;
};

}  // namespace lumbra
