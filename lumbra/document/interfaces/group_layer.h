#pragma once

#include <vector>

#include "lumbra/document/interfaces/map_layer.h"

namespace lumbra {

/// The steps of a walk over a layer tree. FIRST and NEXT give each group before its children; LAST and PREVIOUS give
/// exactly the reverse.
enum Enum_Layer_Travel : int32_t { FIRST = 0, NEXT = 1, LAST = 2, PREVIOUS = 3 };

/// A layer whose labels are switched on. Labels are drawn after all layers, level 1 first and level 8 last.
struct LayerLabelInfo {
  int32_t kind = 0;  ///< The kind of the layer's class.
  int16_t level = 0;
  IMapLayer* layer = nullptr;
};

/// A layer that holds other layers. They are drawn in order, so the last lies on top.
struct IGroupLayer : Interface<"B7D91E34-52A8-4C6F-8E03-19F4A6C2D785"_guid, IMapLayer> {
  /// With the flag set and a defined target reference, the bound is given in that reference.
  virtual HRESULT get_ProjTransFlag(int32_t* flag) = 0;
  virtual HRESULT put_ProjTransFlag(int32_t flag) = 0;
  virtual HRESULT SetMapDynamicProj(const MAP_SRSstruct* target) = 0;

  /// Connects the layer and appends it. S_FALSE when it does not connect.
  virtual HRESULT Add(IMapLayer* layer) = 0;
  /// Places the layer after `previous`, or at the front when that is no child, without connecting it.
  virtual HRESULT DragIn(IMapLayer* layer, IMapLayer* previous) = 0;
  /// Moves `layer` after `previous`, or to the front when that is no child.
  virtual HRESULT MoveLayer(IMapLayer* layer, IMapLayer* previous) = 0;

  /// Takes a child out, and empties it when it is a group. `Delete` first takes a group's layers off the edit lists.
  virtual HRESULT Remove(IMapLayer* layer) = 0;
  virtual HRESULT Delete(IMapLayer* layer) = 0;
  /// Takes a child out whole, to be dragged in elsewhere.
  virtual HRESULT DragOut(IMapLayer* layer) = 0;
  virtual HRESULT Clear() = 0;

  /// Direct children, counted from 1.
  virtual HRESULT get_LayerCount(int32_t* count) = 0;
  virtual HRESULT get_Layer(int32_t index, Ref<IMapLayer>* layer) = 0;
  /// One step of the walk over all layers below; null and S_FALSE at its end. A group has one walk at a time.
  virtual HRESULT EnumLayer(Enum_Layer_Travel step, Ref<IMapLayer>* layer) = 0;

  virtual HRESULT get_Expand(int16_t* expanded) = 0;
  virtual HRESULT put_Expand(int16_t expanded) = 0;

  /// Draws the labels of all layers below.
  virtual HRESULT DynamicDraw(IDisplay* display) = 0;
  /// Appends the labelled layers below.
  virtual HRESULT GetLabelLayer(std::vector<LayerLabelInfo>* layers) = 0;
};

enum enum_6XFileType : int32_t { PNT_FILE = 1, LIN_FILE = 2, REG_FILE = 3 };

/// One older-format file, as a group whose children the file decides.
struct I6XFileLayer : Interface<"AD161873-B152-4991-9ED5-EA543639592F"_guid, IGroupLayer> {
  virtual HRESULT Get6XFileType(enum_6XFileType* type) = 0;
};

/// The direct children, in order.
std::vector<Ref<IMapLayer>> ChildLayersOf(IGroupLayer& group);
/// All layers below, each group before its children. A walk by `EnumLayer` that is under way is not disturbed.
std::vector<Ref<IMapLayer>> AllLayersOf(IGroupLayer& group);

}  // namespace lumbra
