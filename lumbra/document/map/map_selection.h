/*
 * Declares the selecting part of a map as a base class that serves two interfaces from one list.
 * The derived class supplies the root group; selecting fills the list from its layers, and the
 * drawing and clearing calls work through it.
 */
#pragma once

#include <functional>
#include <vector>

#include "lumbra/document/interfaces/layer_selection.h"
#include "lumbra/document/map/map_interfaces.h"
#include "platform/object/object.h"

namespace lumbra {

struct IGroupLayer;

/// Selects through the layers of a map, and lists the selections of those that took part.
class MapSelection : public Implements<IMapSelection, IMapSelectTool> {
 public:
  HRESULT get_LayerSelectionCount(int32_t* count) override;
  HRESULT GetLayerSelection(int32_t index, Ref<ILayerSelection>* selection) override;
  HRESULT DeleteLayerSelection(ILayerSelection* selection) override;
  HRESULT AddLayerSelection(ILayerSelection* selection) override;
  HRESULT ClearLayerSelections() override;

  HRESULT FocusDraw(IDisplay* display, const D_RECT* envelope, int16_t draw_flag, int32_t colour) override;
  HRESULT ClearFocusDraw(IDisplay* display, const D_RECT* envelope) override;
  HRESULT FlashDraw(IDisplay* display, const D_RECT* envelope, int32_t sub_type, int32_t colour) override;

  HRESULT RectSelect(const D_RECT* rect, int32_t sub_type, SelectType type) override;
  HRESULT PntSelect(double x, double y, double distance, int32_t sub_type, SelectType type) override;
  HRESULT ConditionSelect(std::string_view condition, int32_t sub_type, SelectType type) override;
  HRESULT RegSelect(const CPolygon* polygon, int32_t sub_type, SelectType type) override;

 protected:
  // Asked for at each selecting and not stored, so the derived class must have a root group ready
  // whenever a select call may come.
  virtual IGroupLayer& RootGroup() = 0;

 private:
  // The type decides what is cleared beforehand, so it must be the one that the function passes to
  // the layers.
  HRESULT SelectLayersByTool(SelectType type, const std::function<void(ILayerSelectTool&)>& select);

  // Holds no null, since AddLayerSelection refuses it, but the same selection can be added twice.
  std::vector<Ref<ILayerSelection>> selections_;
};

}  // namespace lumbra
