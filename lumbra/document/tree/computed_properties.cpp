#include "lumbra/document/tree/computed_properties.h"

#include "lumbra/document/interfaces/map_layer.h"
#include "lumbra/document/map/map_interfaces.h"
#include "lumbra/document/tree/property_names.h"
#include "platform/framework/host_document.h"
#include "platform/object/text.h"

namespace lumbra {
namespace {

struct LayerProperty {
  std::string_view name;
  std::optional<Variant> (*get)(IMapLayer& layer);
  void (*set)(IMapLayer& layer, const Variant& value);
};

std::optional<Variant> GetState(IMapLayer& layer) {
  const auto word = LayerStateWord(LayerStateOf(layer));
  return word ? std::optional(Variant::Text(*word)) : std::nullopt;
}

void SetState(IMapLayer& layer, const Variant& value) {
  if (value.type() == VT_I4) layer.put_LayerState(static_cast<uint32_t>(value.integer()));
  if (value.type() != VT_BSTR) return;
  if (const auto state = LayerStateOfWord(value.text())) layer.put_LayerState(*state);
}

std::optional<Variant> GetName(IMapLayer& layer) { return Variant::Text(LayerNameOf(layer)); }

void SetName(IMapLayer& layer, const Variant& value) {
  if (value.type() == VT_BSTR) layer.put_LayerName(value.text());
}

template <auto Getter>
std::optional<Variant> GetScale(IMapLayer& layer) {
  double scale = 0;
  (layer.*Getter)(&scale);
  return Variant::R8(scale);
}

template <auto Setter>
void SetScale(IMapLayer& layer, const Variant& value) {
  if (value.type() == VT_R8) (layer.*Setter)(value.real());
  if (value.type() == VT_BSTR) (layer.*Setter)(LeadingDouble(value.text()));
}

std::optional<Variant> GetSymbolFlag(IMapLayer& layer) {
  int32_t flag = 0;
  layer.get_DispSymbolFlag(&flag);
  return Variant::I4(flag);
}

void SetSymbolFlag(IMapLayer& layer, const Variant& value) {
  if (value.type() == VT_I4) layer.put_DispSymbolFlag(static_cast<int32_t>(value.integer()));
  if (value.type() == VT_BSTR) layer.put_DispSymbolFlag(LeadingInteger(value.text()));
}

constexpr LayerProperty kLayerProperties[] = {
    {kStateProperty, GetState, SetState},
    {kNameProperty, GetName, SetName},
    {kMinScaleProperty, GetScale<&IMapLayer::get_MinScale>, SetScale<&IMapLayer::put_MinScale>},
    {kMaxScaleProperty, GetScale<&IMapLayer::get_MaxScale>, SetScale<&IMapLayer::put_MaxScale>},
    {kSymbolScaleProperty, GetScale<&IMapLayer::get_SymbolScale>, SetScale<&IMapLayer::put_SymbolScale>},
    {kSymbolFlagProperty, GetSymbolFlag, SetSymbolFlag},
};

const LayerProperty* FindLayerProperty(std::string_view name) {
  for (const LayerProperty& property : kLayerProperties) {
    if (EqualsNoCase(property.name, name)) return &property;
  }
  return nullptr;
}

std::optional<Variant> NameOfMapOrDocument(IUnknown* item) {
  std::string name;
  if (const auto map = As<IMap>(item)) {
    map->get_Name(&name);
  } else if (const auto root = As<IHostDocumentRoot>(item)) {
    root->get_PathName(&name);
  } else {
    return std::nullopt;
  }
  return Variant::Text(name);
}

}  // namespace

std::optional<Variant> GetComputedProperty(IUnknown* item, std::string_view name) {
  const LayerProperty* property = FindLayerProperty(name);
  if (!property) return std::nullopt;
  if (const auto layer = As<IMapLayer>(item)) return property->get(*layer);
  return property->name == kNameProperty ? NameOfMapOrDocument(item) : std::nullopt;
}

void SetComputedProperty(IUnknown* item, std::string_view name, const Variant& value) {
  const LayerProperty* property = FindLayerProperty(name);
  if (!property) return;
  if (const auto layer = As<IMapLayer>(item)) property->set(*layer, value);
}

}  // namespace lumbra
