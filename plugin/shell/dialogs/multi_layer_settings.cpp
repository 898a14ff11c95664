#include "plugin/shell/dialogs/multi_layer_settings.h"

#include <algorithm>

#include "lumbra/document/class_ids.h"
#include "lumbra/document/interfaces/group_layer.h"
#include "lumbra/document/tree/property_names.h"
#include "platform/framework/document_item.h"
#include "suite/shell/layer_editing.h"

namespace lumbra {
namespace {

using Threshold = MultiLayerSettings::Threshold;

struct ThresholdProperties {
  std::string_view on;
  std::string_view scale;
};

constexpr ThresholdProperties kNoSymbols{kNoSymbolsSwitch, kNoSymbolsScaleProperty};
constexpr ThresholdProperties kConstantSize{kConstantSizeSwitch, kConstantSizeScaleProperty};

bool IsSimpleFeatureLayer(const Ref<IMapLayer>& layer) { return LayerClassOf(*layer) == CLSID_SFeatureLayer; }

/// The thresholds are named properties.
bool HasThresholds(const Ref<IMapLayer>& layer) { return IsSimpleFeatureLayer(layer) && layer.As<IDocumentItem>(); }

int32_t ChoosableStateOf(IMapLayer& layer) {
  uint32_t state = kLayerVisible;
  layer.get_LayerState(&state);
  if (state == kLayerActive) return kLayerEditable;

  const bool choosable = state == kLayerInvisible || state == kLayerVisible || state == kLayerEditable;
  return choosable ? static_cast<int32_t>(state) : MultiLayerSettings::kNoState;
}

Threshold ReadThreshold(IMapLayer& layer, const ThresholdProperties& names) {
  const Variant on = PropertyOf(&layer, names.on);
  if (on.IsEmpty()) return {};
  return {on.ToBool().value_or(false), PropertyOf(&layer, names.scale).ToDouble().value_or(0)};
}

void WriteThreshold(IMapLayer& layer, const ThresholdProperties& names, const Threshold& threshold) {
  SetPropertyOf(&layer, names.on, Variant::Bool(threshold.on));
  if (threshold.on) SetPropertyOf(&layer, names.scale, Variant::R8(threshold.scale));
}

}  // namespace

MultiLayerSettings::MultiLayerSettings(const std::vector<Ref<IMapLayer>>& layers) {
  AddLayers(layers);
  if (!layers_.empty()) Read();
}

void MultiLayerSettings::AddLayers(const std::vector<Ref<IMapLayer>>& layers) {
  for (const Ref<IMapLayer>& layer : layers) {
    if (const auto group = layer.As<IGroupLayer>()) {
      AddLayers(ChildLayersOf(*group));
    } else if (layer) {
      layers_.push_back(layer);
    }
  }
}

bool MultiLayerSettings::HasSimpleFeatureLayer() const { return std::ranges::any_of(layers_, IsSimpleFeatureLayer); }

void MultiLayerSettings::Read() {
  IMapLayer& first = *layers_.front();
  state.value = ChoosableStateOf(first);
  first.get_MinScale(&min_scale.value);
  first.get_MaxScale(&max_scale.value);
  first.get_SymbolScale(&symbol_scale.value);

  if (const auto simple = std::ranges::find_if(layers_, HasThresholds); simple != layers_.end()) {
    no_symbols.value = ReadThreshold(**simple, kNoSymbols);
    constant_size.value = ReadThreshold(**simple, kConstantSize);
  }
}

void MultiLayerSettings::Write() const {
  for (const Ref<IMapLayer>& layer : layers_) {
    if (state.ticked) EHSetLayerState(layer.get(), state.value == kNoState ? kLayerInvisible : state.value);
    if (min_scale.ticked) layer->put_MinScale(min_scale.value);
    if (max_scale.ticked) layer->put_MaxScale(max_scale.value);
    if (symbol_scale.ticked) layer->put_SymbolScale(symbol_scale.value);

    if (!HasThresholds(layer)) continue;
    if (no_symbols.ticked) WriteThreshold(*layer, kNoSymbols, no_symbols.value);
    if (constant_size.ticked) WriteThreshold(*layer, kConstantSize, constant_size.value);
  }
}

}  // namespace lumbra
