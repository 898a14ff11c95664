/*
 * Changes, reads and draws the selection of one map, which it reaches through three interfaces of
 * the same object: the map, its selection and its select tool. Picks by point, rectangle, polygon
 * and condition go to the select tool; the readers walk the layers that the selection lists and
 * ask them for their object sets. No result is cached, so a call sees what the map holds at that
 * moment. Identifying borrows the live selection: it copies what is selected, picks, reads the
 * records and puts the copies back.
 */
#include "suite/shell/view/map_selector.h"

#include <algorithm>

#include "lumbra/document/interfaces/group_layer.h"
#include "lumbra/document/interfaces/map_layer.h"
#include "lumbra/feature/topological/feature_selection.h"
#include "platform/display/driver/color_library.h"
#include "platform/geodb/conditions/condition.h"
#include "platform/geometry/shapes.h"
#include "platform/object/text.h"
#include "suite/shell/view/layer_fields.h"

namespace lumbra {
namespace {

const int32_t kHighlightColour = GetColorNoByCOLORREF(RGB(0, 200, 255));
const int32_t kFlashColour = GetColorNoByCOLORREF(RGB(255, 140, 0));

// A feature layer selects and hands out its whole features only when asked for them; a negative sub-type selects them
// and leaves the geometry of a simple feature class of mixed geometry unnarrowed. The other layers ignore both.
constexpr int32_t kSelectSubType = -1;
constexpr int32_t kReadSubType = FeatureSubType::kFeatures;

D_RECT ExtentOf(IDisplay& display) { return display.GetTransformation()->GetMapRect(); }

// Empty for a null map, and for one whose root layer cannot be got or is no group. A layer counts
// when it is marked selectable and also offers the select tool interface.
std::vector<Ref<IMapLayer>> SelectableLayersOf(IMap* map) {
  Ref<IMapLayer> root;
  const auto group = map && map->get_BasicLayer(&root) == S_OK ? root.As<IGroupLayer>() : nullptr;
  std::vector<Ref<IMapLayer>> layers = group ? AllLayersOf(*group) : std::vector<Ref<IMapLayer>>();
  std::erase_if(layers, [](const Ref<IMapLayer>& layer) {
    int32_t selectable = 0;
    return layer->get_Selectable(&selectable) != S_OK || !selectable || !layer.As<ILayerSelectTool>();
  });
  return layers;
}

/// Whether a condition over these fields may select anything of the layer. A layer whose fields are not known may.
bool MayHaveFields(IMapLayer& layer, const std::vector<std::string>& fields) {
  const std::optional<CATT_STRU> structure = FieldsOfLayer(layer);
  // All the fields have to be in this one layer: a condition over A and B is not met by a layer
  // with A alone. A condition without fields passes.
  return !structure ||
         std::ranges::all_of(fields, [&](const std::string& name) { return structure->FieldIndex(name) >= 0; });
}

}  // namespace

// Ctrl wins when both keys are down: (true, true) gives SUBSECTION.
SelectType SelectTypeFor(bool shift, bool control) { return control ? SUBSECTION : shift ? UNIONSECTION : COPYSECTION; }

MapSelector::MapSelector(IMap* map) : map_(map), selection_(As<IMapSelection>(map)), tool_(As<IMapSelectTool>(map)) {}

void MapSelector::AtPoint(D_DOT point, double distance, SelectType type) {
  if (tool_) tool_->PntSelect(point.x, point.y, distance, kSelectSubType, type);
}

void MapSelector::InRect(const D_RECT& rect, SelectType type) {
  if (tool_) tool_->RectSelect(&rect, kSelectSubType, type);
}

void MapSelector::InPolygon(std::span<const D_DOT> ring, SelectType type) {
  if (!tool_ || ring.size() < 3) return;
  const CPolygon polygon(ring);
  tool_->RegSelect(&polygon, kSelectSubType, type);
}

std::optional<std::string> MapSelector::Where(std::string_view text, SelectType type) {
  const std::optional<Condition> condition = Condition::Parse(text);
  if (!condition) return "无法识别条件: " + std::string(text);

  const std::vector<Ref<IMapLayer>> layers = SelectableLayersOf(map_.get());
  const auto has_fields = [&](const Ref<IMapLayer>& layer) { return MayHaveFields(*layer, condition->fields()); };
  // With no selectable layer none_of is true as well, so without the first test the user would be
  // told that fields are missing. Both refusals return before the select tool is called, which
  // keeps the selection as it was.
  if (!layers.empty() && std::ranges::none_of(layers, has_fields))
    return "可选择的图层都没有条件中的字段: " + Join(condition->fields(), ", ");

  if (tool_) tool_->ConditionSelect(text, kSelectSubType, type);
  return std::nullopt;
}

bool MapSelector::HasSelectableLayer() const { return !SelectableLayersOf(map_.get()).empty(); }

void MapSelector::Clear() {
  if (selection_) selection_->ClearLayerSelections();
}

void MapSelector::SelectObjects(ILayerSelection& layer, CObjectSet& objects) {
  if (!selection_) return;
  selection_->ClearLayerSelections();
  // COPYSECTION replaces what the layer holds by itself, which may outlast the clearing of the
  // map's selection.
  layer.AppendSelectObject(&objects, COPYSECTION);
  selection_->AddLayerSelection(&layer);
}

std::optional<std::vector<ObjectId>> MapSelector::SelectedIn(ILayerSelection& layer) {
  std::vector<CObjectSet*> sets;
  // A failed read gives nothing, while a read that finds no objects gives an empty list;
  // HoldingRecords relies on the difference.
  if (layer.GetSelectObject(&sets, kReadSubType) != S_OK) return std::nullopt;
  std::vector<ObjectId> ids;
  for (CObjectSet* const set : sets) {
    if (set) std::ranges::copy(set->ListIDs(), std::back_inserter(ids));
  }
  return ids;
}

int32_t MapSelector::LayerCount() const {
  int32_t count = 0;
  if (selection_) selection_->get_LayerSelectionCount(&count);
  return count;
}

std::vector<Ref<ILayerSelection>> MapSelector::Selections() const {
  std::vector<Ref<ILayerSelection>> selections;
  // Without a selection interface the count is 0, so the pointer is not used. A layer that cannot
  // be got is skipped, and the list may then be shorter than the count.
  for (int32_t index = 0; index < LayerCount(); ++index) {
    if (Ref<ILayerSelection> selection; selection_->GetLayerSelection(index, &selection) == S_OK)
      selections.push_back(std::move(selection));
  }
  return selections;
}

/// A copy of what a layer had selected.
struct MapSelector::KeptSelection {
  Ref<ILayerSelection> layer;
  // Owned copies, as the pick in IdentifyAt changes the selection before Restore needs them.
  std::vector<std::unique_ptr<CObjectSet>> sets;
};

std::vector<MapSelector::KeptSelection> MapSelector::Keep() const {
  std::vector<KeptSelection> kept;
  for (Ref<ILayerSelection>& selection : Selections()) {
    KeptSelection& copy = kept.emplace_back(std::move(selection));
    std::vector<CObjectSet*> sets;
    // The layer stays in the list without sets when its read fails, so Restore still puts it back
    // among the selected layers.
    if (copy.layer->GetSelectObject(&sets, kReadSubType) != S_OK) continue;
    for (CObjectSet* const set : sets) {
      auto held = std::make_unique<CObjectSet>(set ? set->GetSpaceType() : 0);
      if (set && held->CopySet(set)) copy.sets.push_back(std::move(held));
    }
  }
  return kept;
}

void MapSelector::Restore(const std::vector<KeptSelection>& kept) {
  if (!selection_) return;
  // Clearing first takes out the layers that the pick alone brought in.
  selection_->ClearLayerSelections();
  for (const KeptSelection& copy : kept) {
    for (const std::unique_ptr<CObjectSet>& set : copy.sets) copy.layer->AppendSelectObject(set.get(), COPYSECTION);
    selection_->AddLayerSelection(copy.layer.get());
  }
}

std::vector<IdentifiedLayer> MapSelector::IdentifyAt(D_DOT point, double distance, size_t most) {
  const std::vector<KeptSelection> kept = Keep();
  AtPoint(point, distance, COPYSECTION);
  // Has to run between the pick and Restore, since Identify reads the live selection.
  std::vector<IdentifiedLayer> found = Identify(most);
  Restore(kept);
  return found;
}

std::vector<IdentifiedLayer> MapSelector::Identify(size_t most) const {
  std::vector<IdentifiedLayer> layers;
  for (const Ref<ILayerSelection>& selection : Selections()) {
    std::vector<CObjectSet*> sets;
    const auto layer = selection.As<IMapLayer>();
    if (!layer || selection->GetSelectObject(&sets, kReadSubType) != S_OK) continue;

    IdentifiedLayer& identified = layers.emplace_back(LayerNameOf(*layer));
    for (CObjectSet* const set : sets) {
      for (const ObjectId id : set ? set->ListIDs() : std::vector<ObjectId>()) {
        CRecord record;
        // The limit counts over all sets of a layer: with a limit of 2 and sets of 3 and 4 ids,
        // two records come from the first set, and the break ends the second at once.
        if (identified.records.size() >= most || !set->att_Get(id, &record) || !record.GetStruPtr()) break;
        IdentifiedRecord& fields = identified.records.emplace_back(id);
        for (const CFIELD_HEAD& head : ShownFieldsOf(*record.GetStruPtr()))
          fields.fields.emplace_back(head.name, head.Format(record.Get(head.name)));
      }
    }
    // A layer without a record is taken out again, so with a limit of 0 the answer is empty.
    if (identified.records.empty()) layers.pop_back();
  }
  return layers;
}

std::vector<Ref<ILayerSelection>> MapSelector::HoldingRecords() const {
  std::vector<Ref<ILayerSelection>> selections = Selections();
  std::erase_if(selections, [](const Ref<ILayerSelection>& selection) { return !SelectedIn(*selection); });
  return selections;
}

void MapSelector::Highlight(IDisplay& display) const {
  const D_RECT extent = ExtentOf(display);
  for (const Ref<ILayerSelection>& selection : HoldingRecords())
    selection->FocusDraw(&display, &extent, /*sub_type=*/0, /*draw_flag=*/0, kHighlightColour);
}

void MapSelector::Erase(IDisplay& display) const {
  const D_RECT extent = ExtentOf(display);
  if (selection_) selection_->ClearFocusDraw(&display, &extent);
}

void MapSelector::Flash(IDisplay& display) const {
  const D_RECT extent = ExtentOf(display);
  for (const Ref<ILayerSelection>& selection : HoldingRecords())
    selection->FlashDraw(&display, &extent, /*sub_type=*/0, kFlashColour);
}

}  // namespace lumbra
