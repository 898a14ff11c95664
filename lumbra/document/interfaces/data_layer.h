#pragma once

#include <cstdint>
#include <string>

#include "platform/object/unknown.h"

namespace lumbra {

/// One layer number of a class and whether it is shown.
struct tag_LayerControlOper {
  int32_t layer_no = 0;
  int32_t on = 0;

  friend bool operator==(const tag_LayerControlOper&, const tag_LayerControlOper&) = default;
};

/// The layer numbers of older data, which gives every element one in its field "mpLayer". Elements whose number is
/// switched off are neither drawn nor selected.
struct IDataLayer : Interface<"A465EAE1-BBEF-4A3D-A4EC-F18F85A5A8FB"_guid> {
  /// Lists the numbers that occur in the data, ascending. Those listed before keep their switches.
  virtual HRESULT LoadLayerNumbers() = 0;
  virtual HRESULT get_LayerNoCount(int32_t* count) = 0;
  /// Counts from 0.
  virtual HRESULT GetLayerNoInfo(int32_t index, tag_LayerControlOper* info) = 0;
  /// Whether the number is listed.
  virtual HRESULT IsLayHasElements(int32_t layer_no, int32_t* listed) = 0;
  /// Answers S_FALSE also when it gives the name.
  virtual HRESULT GetLayerName(int32_t layer_no, std::string* name) = 0;

  /// Both change the data and leave the list as it is.
  virtual HRESULT ReplaceLayerNo(int32_t old_no, int32_t new_no) = 0;
  virtual HRESULT UpdateElementLayerNo(int64_t element_id, int32_t layer_no) = 0;

  virtual HRESULT TurnOnOffLayer(int32_t layer_no, int32_t on) = 0;
  virtual HRESULT TurnOnOffAllLayer(int32_t on) = 0;
  virtual HRESULT GetLayerOnOff(int32_t layer_no, int32_t* on) = 0;

  /// The number for new elements.
  virtual HRESULT SetCurLayerNo(int32_t layer_no) = 0;
  virtual HRESULT GetCurLayerNo(int32_t* layer_no) = 0;
  virtual HRESULT GetCurLayerName(std::string* name) = 0;
};

}  // namespace lumbra
