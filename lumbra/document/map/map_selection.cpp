/*
 * Selects through the layers of a map and keeps a list of their selections for drawing and
 * clearing. The four selecting calls differ only in the function they hand to SelectLayersByTool,
 * which gathers the layers, clears old selections, runs the function on each layer and lists its
 * selection. The focus and flash calls work on that list, not on the layer tree.
 */
#include "lumbra/document/map/map_selection.h"

#include <algorithm>

#include "lumbra/document/interfaces/group_layer.h"

namespace lumbra {
namespace {

std::vector<Ref<ILayerSelectTool>> SelectableLayersOf(IGroupLayer& root) {
  std::vector<Ref<ILayerSelectTool>> tools;
  for (const Ref<IMapLayer>& layer : AllLayersOf(root)) {
    int32_t selectable = 0;
    layer->get_Selectable(&selectable);
    // The flag alone is not enough: the layer must also offer ILayerSelectTool.
    if (auto tool = layer.As<ILayerSelectTool>(); tool && selectable) tools.push_back(std::move(tool));
  }
  return tools;
}

}  // namespace

HRESULT MapSelection::get_LayerSelectionCount(int32_t* count) {
  return Give(count, static_cast<int32_t>(selections_.size()));
}

HRESULT MapSelection::GetLayerSelection(int32_t index, Ref<ILayerSelection>* selection) {
  if (index < 0 || index >= std::ssize(selections_)) return S_FALSE;
  return Give(selection, selections_[index]);
}

HRESULT MapSelection::DeleteLayerSelection(ILayerSelection* selection) {
  // Only the first entry with this pointer goes, and the selection itself is not emptied. One that
  // is not listed still gives S_OK.
  const auto found = std::ranges::find(selections_, selection, &Ref<ILayerSelection>::get);
  if (found != selections_.end()) selections_.erase(found);
  return S_OK;
}

HRESULT MapSelection::AddLayerSelection(ILayerSelection* selection) {
  if (!selection) return S_FALSE;

  selections_.emplace_back(selection);
  return S_OK;
}

HRESULT MapSelection::ClearLayerSelections() {
  // The member is emptied before the loop starts, so a change to selections_ from within
  // RemoveAllObject cannot disturb the walk. The exchanged list holds its references until the
  // loop ends.
  for (const auto& selection : std::exchange(selections_, {})) selection->RemoveAllObject();
  return S_OK;
}

HRESULT MapSelection::FocusDraw(IDisplay* display, const D_RECT* envelope, int16_t draw_flag, int32_t colour) {
  for (const auto& selection : selections_) selection->FocusDraw(display, envelope, /*sub_type=*/0, draw_flag, colour);
  return S_OK;
}

HRESULT MapSelection::ClearFocusDraw(IDisplay* display, const D_RECT* envelope) {
  for (const auto& selection : selections_) selection->ClearFocusDraw(display, envelope);
  return S_OK;
}

HRESULT MapSelection::FlashDraw(IDisplay* display, const D_RECT* envelope, int32_t sub_type, int32_t colour) {
  for (const auto& selection : selections_) selection->FlashDraw(display, envelope, sub_type, colour);
  return S_OK;
}

HRESULT MapSelection::RectSelect(const D_RECT* rect, int32_t sub_type, SelectType type) {
  return SelectLayersByTool(type, [&](ILayerSelectTool& layer) { layer.RectSelect(rect, sub_type, type); });
}

HRESULT MapSelection::PntSelect(double x, double y, double distance, int32_t sub_type, SelectType type) {
  return SelectLayersByTool(type, [&](ILayerSelectTool& layer) { layer.PntSelect(x, y, distance, sub_type, type); });
}

HRESULT MapSelection::ConditionSelect(std::string_view condition, int32_t sub_type, SelectType type) {
  return SelectLayersByTool(type, [&](ILayerSelectTool& layer) { layer.ConditionSelect(condition, sub_type, type); });
}

HRESULT MapSelection::RegSelect(const CPolygon* polygon, int32_t sub_type, SelectType type) {
  return SelectLayersByTool(type, [&](ILayerSelectTool& layer) { layer.RegSelect(polygon, sub_type, type); });
}

HRESULT MapSelection::SelectLayersByTool(SelectType type, const std::function<void(ILayerSelectTool&)>& select) {
  const std::vector<Ref<ILayerSelectTool>> layers = SelectableLayersOf(RootGroup());

  // A layer that merges needs what it selected before, so its entry leaves the list without being emptied.
  if (type == UNIONSECTION || type == SUBSECTION) {
    for (const auto& layer : layers) std::erase(selections_, layer.As<ILayerSelection>());
  }
  // Say A and B are listed and only B is still selectable. A merging type has just taken B off the
  // list, so only A is emptied here; any other type empties both.
  ClearLayerSelections();

  for (const auto& layer : layers) {
    select(*layer);
    // Listed even when the layer selected nothing. A layer without ILayerSelection gives null,
    // which AddLayerSelection turns away.
    AddLayerSelection(layer.As<ILayerSelection>().get());
  }
  return S_OK;
}

}  // namespace lumbra
