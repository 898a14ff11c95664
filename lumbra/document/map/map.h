#pragma once

#include "lumbra/document/map/group_item_delegate.h"
#include "lumbra/document/map/map_header.h"
#include "lumbra/document/map/map_interfaces.h"
#include "lumbra/document/map/map_selection.h"
#include "lumbra/document/map/temp_group.h"
#include "lumbra/document/map/tier_site.h"
#include "lumbra/document/node/node_item.h"
#include "lumbra/document/surround/surround_interfaces.h"
#include "platform/geometry/rect.h"
#include "platform/storage/persist.h"

namespace lumbra {

class CStorageHolder;

/// The map document: a shell around the root group that holds all layers, and what is drawn and saved with them. In the
/// document tree the map stands in the place of its root group.
///
/// Not every setter marks the map modified, so its owner saves it whenever the user asks.
class CLumbra final : public Object<CLumbra, IMap, IPersistStorage, ICartoElement, IMapMark, TempGroup, MapSelection,
                                    ITierSiteImpl, IDocumentGroupItemDelegate, IDcNodeItemImpl> {
 public:
  CLumbra() : ITierSiteImpl(IMap::kIid, CLSID_Map) {}

  // Settings: map.cpp
  HRESULT get_Name(std::string* name) override { return root_->get_LayerName(name); }
  HRESULT put_Name(std::string_view name) override;
  HRESULT get_Description(std::string* description) override { return Give(description, header_.description); }
  HRESULT put_Description(std::optional<std::string_view> description) override;
  HRESULT get_Visible(int32_t* visible) override { return Give(visible, visible_); }
  HRESULT put_Visible(int32_t visible) override;
  HRESULT get_DynProjTransFlag(int32_t* flag) override { return Give(flag, header_.dynamic_projection); }
  HRESULT put_DynProjTransFlag(int32_t flag) override;
  HRESULT get_TargetSRS(MAP_SRSstruct** reference) override { return Give(reference, &header_.target_reference); }
  HRESULT put_TargetSRS(const MAP_SRSstruct* reference) override;
  HRESULT get_MapSurround(Ref<IMapSurround>* surround) override { return Give(surround, map_surround_); }
  HRESULT get_MarkSurround(Ref<IMarkSurround>* surround) override { return Give(surround, mark_surround_); }

  // Settings that are not kept
  HRESULT put_AreaOfInterest(const D_RECT&) override { return MarkModified(); }
  HRESULT get_MapScale(double* scale) override { return OkOrFalse(scale); }
  HRESULT put_MapScale(double) override { return MarkModified(); }
  HRESULT get_ReferenceScale(double* scale) override { return OkOrFalse(scale); }
  HRESULT put_ReferenceScale(double) override { return MarkModified(); }
  HRESULT get_SpatialReference(Ref<ISpatialReference>* reference) override { return OkOrFalse(reference); }
  HRESULT putref_SpatialReference(ISpatialReference*) override { return MarkModified(); }
  HRESULT GetPageSize(double* width, double* height) override { return OkOrFalse(width && height); }
  HRESULT SetPageSize(double, double) override { return MarkModified(); }
  HRESULT get_AnnotationEngine(Ref<IAnnotateMap>* engine) override { return OkOrFalse(engine); }
  HRESULT putref_AnnotationEngine(IAnnotateMap*) override { return MarkModified(); }

  // Layers: map_layers.cpp
  HRESULT get_ActiveLayer(Ref<IMapLayer>* layer) override;
  HRESULT put_ActiveLayer(IMapLayer* layer) override;
  HRESULT get_BasicLayer(Ref<IMapLayer>* root) override { return Give(root, root_); }
  HRESULT get_Layer(int32_t index, Ref<IMapLayer>* layer) override { return root_->get_Layer(index, layer); }
  HRESULT get_LayerCount(int32_t* count) override { return root_->get_LayerCount(count); }
  HRESULT EnumLayer(Enum_Layer_Travel step, Ref<IMapLayer>* layer) override { return root_->EnumLayer(step, layer); }
  HRESULT AddLayer(IMapLayer* layer) override { return EditRoot().Add(layer); }
  HRESULT InsertLayer(IMapLayer* pre_layer, IMapLayer* layer, int32_t is_child) override;
  HRESULT DeleteLayer(IMapLayer* layer) override { return EditRoot().Delete(layer); }
  HRESULT RemoveLayer(IMapLayer* layer) override { return EditRoot().Remove(layer); }
  HRESULT MoveLayer(IMapLayer* layer, IMapLayer* pre_layer) override { return EditRoot().MoveLayer(layer, pre_layer); }
  HRESULT ClearLayers() override { return root_->Clear(); }
  HRESULT DragIn(IMapLayer* layer, IMapLayer* pre_layer) override { return root_->DragIn(layer, pre_layer); }
  HRESULT DragOut(IMapLayer* layer) override { return root_->DragOut(layer); }

  // Drawing and bound: map_drawing.cpp
  HRESULT Draw(IDisplay* display) override;
  HRESULT DynamicDraw(IDisplay* display) override;
  HRESULT SetDispMapName(int32_t draw_name, const ViewDispMode* mode) override;
  HRESULT GetDispMapName(int32_t* draw_name, ViewDispMode* mode) override;
  HRESULT GetMapBound(D_RECT* bound, int32_t* valid) override;
  /// Kept only until the next bound is worked out, and never stored.
  HRESULT put_MapBound(const D_RECT& bound) override {
    map_bound_ = bound;
    return MarkModified();
  }

  // The map as an element of a page: map_drawing.cpp
  HRESULT Draw(IDisplay* display, const D_RECT& envelope) override;
  HRESULT GetDrsType(Drs_Type* type) override { return Give(type, CARTO_MAP); }
  HRESULT get_Bound(D_RECT* bound) override;
  HRESULT put_Bound(const D_RECT& bound) override { return put_MapBound(bound); }
  HRESULT get_FastDraw(int32_t* fast) override { return Give(fast, header_.fast_draw); }
  HRESULT put_FastDraw(int32_t fast) override { return Keep(header_.fast_draw, fast); }
  HRESULT get_IsDispFrame(int32_t* framed) override { return Give(framed, framed_); }
  HRESULT put_IsDispFrame(int32_t framed) override { return Keep(framed_, framed); }
  HRESULT get_ZoomMode(uint16_t* mode) override { return Give(mode, zoom_mode_); }
  HRESULT put_ZoomMode(uint16_t mode) override { return Keep(zoom_mode_, mode); }

  // Persistence: map_persistence.cpp
  HRESULT GetClassID(Guid* class_id) override { return Give(class_id, CLSID_Map); }
  HRESULT IsDirty() override;
  /// Answers what the root group answers. Other parts that are missing or damaged keep their state.
  HRESULT Load(IStorage* storage) override;
  /// Writes all that it can. Unless that is everything, the answer is not S_OK and the map is modified.
  HRESULT Save(IStorage* storage, bool same_as_load) override;

 protected:
  HRESULT FinalConstruct() override;
  void FinalRelease() override { ClearLayerSelections(); }
  HRESULT QueryUnlisted(const Guid& iid, void** out) override;
  IGroupLayer& RootGroup() override { return *root_; }

 private:
  HRESULT CreateParts();
  HRESULT MarkModified() { return Keep(modified_, true); }
  IGroupLayer& EditRoot();
  Ref<ILumbraFrame> Frames() { return frames_.As<ILumbraFrame>(); }
  CFrameManager& FrameManager();

  void PrepareTransformation(IDisplay& display);
  /// Whether the drawing was cancelled. The flag is clear afterwards.
  bool TakeCancelFlag();

  bool SaveConfig(const CStorageHolder& holder);
  void LoadConfig(const CStorageHolder& holder);
  void LoadMapSurround(const CStorageHolder& holder, uint32_t state_bits);
  void FindActiveLayer();

  Ref<IGroupLayer> root_;
  Ref<IMapLayer> active_layer_;
  Ref<IMapSurround> map_surround_;
  Ref<IMarkSurround> mark_surround_;
  Ref<ICancel> cancel_;
  Ref<IUnknown> frames_;

  MapHeader header_;
  bool visible_ = true;
  int32_t framed_ = 1;
  bool modified_ = false;

  // These last only as long as the object.
  uint16_t zoom_mode_ = kDefaultZoomMode;
  ViewDispMode view_mode_ = ViewDispMode::kData;
  int32_t draw_name_ = 0;
  D_RECT map_bound_{};  ///< The last bound worked out or given; nothing reads it back.
};

}  // namespace lumbra
