#pragma once

#include <string_view>
#include <vector>

#include "platform/framework/long_array.h"

namespace lumbra {

class CPolygon;
class CObjectSet;
struct D_RECT;
struct IDisplay;

/// How newly chosen records meet those already selected.
enum SelectType : int32_t {
  UNIONSECTION = 1,
  COPYSECTION = 2,  ///< They replace them.
  SUBSECTION = 3,
};

/// The selected records of a layer. Only a feature layer has several sets, which `sub_type` chooses among.
struct ILayerSelection : Interface<"2B8D50F7-C914-4637-AE62-84D1F7B39A0C"_guid> {
  virtual HRESULT Cut() { return S_OK; }
  virtual HRESULT Copy() { return S_OK; }
  virtual HRESULT Paste() { return S_OK; }

  virtual HRESULT FocusDraw(IDisplay* display, const D_RECT* area, int32_t sub_type, int16_t draw_flag,
                            int32_t colour) = 0;
  virtual HRESULT FlashDraw(IDisplay* display, const D_RECT* area, int32_t sub_type, int32_t colour) = 0;
  virtual HRESULT ClearFocusDraw(IDisplay* display, const D_RECT* area) = 0;

  virtual HRESULT AppendSelectObject(CObjectSet* set, SelectType type) = 0;
  virtual HRESULT RemoveSelectObject(CObjectSet* set) = 0;
  virtual HRESULT RemoveAllObject() = 0;

  /// 1 when there is a selection, else 0; not a number of records.
  virtual HRESULT GetCount(int32_t* count) = 0;
  /// The selection's sets, which stay the layer's.
  virtual HRESULT GetSelectObject(std::vector<CObjectSet*>* sets, int32_t sub_type) = 0;
  /// The same as addresses of `CObjectSet`.
  virtual HRESULT GetSelDataSet(Ref<ILongArray>* sets, int32_t sub_type) = 0;
};

/// Chooses records of a layer and merges them into its selection.
struct ILayerSelectTool : Interface<"F6A3E82C-593D-4170-8C4B-A92E05D7163B"_guid> {
  virtual HRESULT RectSelect(const D_RECT* rectangle, int32_t sub_type, SelectType type) = 0;
  virtual HRESULT PntSelect(double x, double y, double distance, int32_t sub_type, SelectType type) = 0;
  virtual HRESULT ConditionSelect(std::string_view condition, int32_t sub_type, SelectType type) = 0;
  virtual HRESULT RegSelect(const CPolygon* region, int32_t sub_type, SelectType type) = 0;
};

}  // namespace lumbra
