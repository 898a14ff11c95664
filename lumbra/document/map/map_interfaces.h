#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/object/unknown.h"

namespace lumbra {

class CFrameManager;
class CPolygon;
struct D_RECT;
struct IAnnotateMap;
struct IDisplay;
struct ILayerSelection;
struct IMapLayer;
struct IMapSurround;
struct IMarkSurround;
struct ISpatialReference;
struct IStorage;
struct MAP_SRSstruct;
enum Enum_Layer_Travel : int32_t;
enum SelectType : int32_t;

/// What `IMap::Draw` answers when the drawing of the layers was broken off.
inline constexpr HRESULT kMapDrawCancelled = 0x100;

/// Given to `IMap::GetMapBound` as the starting value of `valid`, it keeps the page frames out of the bound.
inline constexpr int32_t kBoundWithoutFrames = 0xFFFF;

/// The kind of view that shows a map.
enum class ViewDispMode : int32_t { kData = 1, kLayout = 2 };

/// A map document: a tree of layers under a root group, and what is drawn around them.
///
/// Operations on the tree are the root group's. Indices start at 1.
struct IMap : Interface<"DF237B71-961E-41B6-8EFA-7DAB6D04A61B"_guid> {
  virtual HRESULT get_Name(std::string* name) = 0;
  virtual HRESULT put_Name(std::string_view name) = 0;
  virtual HRESULT get_Description(std::string* description) = 0;
  /// Keeps 511 GBK bytes. No text leaves the description as it is.
  virtual HRESULT put_Description(std::optional<std::string_view> description) = 0;
  virtual HRESULT get_Visible(int32_t* visible) = 0;
  virtual HRESULT put_Visible(int32_t visible) = 0;

  /// Whether layers are projected into the target reference as they are drawn.
  virtual HRESULT get_DynProjTransFlag(int32_t* flag) = 0;
  virtual HRESULT put_DynProjTransFlag(int32_t flag) = 0;
  /// The map's own record, not a copy.
  virtual HRESULT get_TargetSRS(MAP_SRSstruct** reference) = 0;
  virtual HRESULT put_TargetSRS(const MAP_SRSstruct* reference) = 0;

  /// S_FALSE unless the layer that was made active last still is.
  virtual HRESULT get_ActiveLayer(Ref<IMapLayer>* layer) = 0;
  virtual HRESULT put_ActiveLayer(IMapLayer* layer) = 0;

  /// The root group.
  virtual HRESULT get_BasicLayer(Ref<IMapLayer>* root) = 0;
  virtual HRESULT get_Layer(int32_t index, Ref<IMapLayer>* layer) = 0;
  virtual HRESULT get_LayerCount(int32_t* count) = 0;
  virtual HRESULT EnumLayer(Enum_Layer_Travel step, Ref<IMapLayer>* layer) = 0;
  virtual HRESULT AddLayer(IMapLayer* layer) = 0;
  /// With `is_child`, appends to the group `pre_layer`. Otherwise the layer goes behind `pre_layer`, at whatever depth;
  /// first into it when that is a group; first in the map when it is not there.
  virtual HRESULT InsertLayer(IMapLayer* pre_layer, IMapLayer* layer, int32_t is_child) = 0;
  virtual HRESULT DeleteLayer(IMapLayer* layer) = 0;
  virtual HRESULT RemoveLayer(IMapLayer* layer) = 0;
  virtual HRESULT MoveLayer(IMapLayer* layer, IMapLayer* pre_layer) = 0;
  virtual HRESULT ClearLayers() = 0;
  virtual HRESULT DragIn(IMapLayer* layer, IMapLayer* pre_layer) = 0;
  virtual HRESULT DragOut(IMapLayer* layer) = 0;

  virtual HRESULT get_MapSurround(Ref<IMapSurround>* surround) = 0;

  /// The layers' extent joined with the active page frame; `valid` counts the layers that have one.
  virtual HRESULT GetMapBound(D_RECT* bound, int32_t* valid) = 0;
  virtual HRESULT put_MapBound(const D_RECT& bound) = 0;

  /// Layers, their second theme pass, tier objects, marks and frames, in this order. See `kMapDrawCancelled`.
  virtual HRESULT Draw(IDisplay* display) = 0;
  /// The labels, which go over everything else.
  virtual HRESULT DynamicDraw(IDisplay* display) = 0;
  /// With `draw_name`, a layout view shows the map's name in place of its contents.
  virtual HRESULT SetDispMapName(int32_t draw_name, const ViewDispMode* mode) = 0;
  virtual HRESULT GetDispMapName(int32_t* draw_name, ViewDispMode* mode) = 0;

  // These belong to the views, and a map keeps none of them: a getter writes nothing, a setter marks it modified.
  virtual HRESULT put_AreaOfInterest(const D_RECT& area) = 0;
  virtual HRESULT get_MapScale(double* scale) = 0;
  virtual HRESULT put_MapScale(double scale) = 0;
  virtual HRESULT get_ReferenceScale(double* scale) = 0;
  virtual HRESULT put_ReferenceScale(double scale) = 0;
  virtual HRESULT get_SpatialReference(Ref<ISpatialReference>* reference) = 0;
  virtual HRESULT putref_SpatialReference(ISpatialReference* reference) = 0;
  virtual HRESULT GetPageSize(double* width, double* height) = 0;
  virtual HRESULT SetPageSize(double width, double height) = 0;
  virtual HRESULT get_AnnotationEngine(Ref<IAnnotateMap>* engine) = 0;
  virtual HRESULT putref_AnnotationEngine(IAnnotateMap* engine) = 0;
};

/// A map's scratch layers, which are never drawn, selected or saved with it.
struct ITempGroupLayer : Interface<"068D6BB4-77A7-463A-AA6E-8330DCE2701F"_guid> {
  /// A new layer of that class, placed first.
  virtual HRESULT CreateLayer(const Guid& class_id, Ref<IMapLayer>* layer) = 0;
  virtual HRESULT DelLayer(IMapLayer* layer) = 0;
  virtual HRESULT get_LayerNum(int32_t* count) = 0;
  /// Indices start at 1.
  virtual HRESULT GetLayer(int32_t index, Ref<IMapLayer>* layer) = 0;
  virtual HRESULT Clear() = 0;
};

/// The selections of the layers that took part in the last selecting.
struct IMapSelection : Interface<"3E62FA65-9412-4826-9FED-A05133F8A7E5"_guid> {
  virtual HRESULT get_LayerSelectionCount(int32_t* count) = 0;
  /// Indices start at 0.
  virtual HRESULT GetLayerSelection(int32_t index, Ref<ILayerSelection>* selection) = 0;
  virtual HRESULT DeleteLayerSelection(ILayerSelection* selection) = 0;
  virtual HRESULT AddLayerSelection(ILayerSelection* selection) = 0;
  /// Gives nothing; walk by index.
  virtual HRESULT EnumLayerSelection(Ref<ILayerSelection>* /*selection*/) { return S_OK; }
  /// Empties every selection and forgets it.
  virtual HRESULT ClearLayerSelections() = 0;

  virtual HRESULT FocusDraw(IDisplay* display, const D_RECT* envelope, int16_t draw_flag, int32_t colour) = 0;
  virtual HRESULT ClearFocusDraw(IDisplay* display, const D_RECT* envelope) = 0;
  virtual HRESULT FlashDraw(IDisplay* display, const D_RECT* envelope, int32_t sub_type, int32_t colour) = 0;
};

/// Selects in every selectable layer of a map.
struct IMapSelectTool : Interface<"5768D367-C383-485D-A001-847AA65935AF"_guid> {
  virtual HRESULT RectSelect(const D_RECT* rect, int32_t sub_type, SelectType type) = 0;
  virtual HRESULT PntSelect(double x, double y, double distance, int32_t sub_type, SelectType type) = 0;
  virtual HRESULT ConditionSelect(std::string_view condition, int32_t sub_type, SelectType type) = 0;
  virtual HRESULT RegSelect(const CPolygon* polygon, int32_t sub_type, SelectType type) = 0;
};

struct IMapMark : Interface<"F98E62D4-8C79-454D-810D-B7C13F294775"_guid> {
  virtual HRESULT get_MarkSurround(Ref<IMarkSurround>* surround) = 0;
};

/// The page frames of a map.
struct ILumbraFrame : Interface<"BEA2CD2B-DFD3-43A0-9485-D6FC8E3F3772"_guid> {
  /// The manager lives as long as the map.
  virtual HRESULT get_FrameManager(CFrameManager** frames) = 0;
  virtual HRESULT Draw(IDisplay* display) = 0;
  virtual HRESULT Load(IStorage* storage) = 0;
  virtual HRESULT Save(IStorage* storage) = 0;
};

}  // namespace lumbra
