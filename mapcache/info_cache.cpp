/*
 * Copies a layer's settings into plain fields, so that drawing need not ask the layer again.
 * `Cache` fetches the class, then the values with getters of their own, then the named properties.
 * Those go through a `Read` overload picked by the field's type, then a typed getter, and end in
 * `GetLayerProp`, where a missing property becomes an empty optional.
 */
#include "mapcache/info_cache.h"

#include "lumbra/document/interfaces/class_layers.h"
#include "lumbra/document/tree/property_names.h"
#include "platform/framework/document_item.h"
#include "platform/geodb/classes/feature_classes.h"

namespace lumbra {
namespace {

// The type of the receiving field chooses the conversion, so changing a field from `int32_t` to
// `int16_t` also changes how its property is read.
void Read(IMapLayer& layer, std::string_view name, int16_t& value) { value = GetLayerPropShort(layer, name); }
void Read(IMapLayer& layer, std::string_view name, int32_t& value) { value = GetLayerPropBool(layer, name); }
void Read(IMapLayer& layer, std::string_view name, double& value) { value = GetLayerPropDouble(layer, name, 0.0); }

// Unlike the numbers, which are overwritten with 0, a record that the layer does not have leaves
// `value` as it was. The copy is made here because the pointer leads into the layer's own record.
template <SymbolRecord Record>
void Read(IMapLayer& layer, std::string_view name, Record& value) {
  if (const Record* const record = GetLayerPropStruct<Record>(layer, name)) value = *record;
}

}  // namespace

std::optional<Variant> GetLayerProp(IMapLayer& layer, std::string_view name) {
  Variant value;
  // A layer that is no document item has no named properties, and is treated like one whose
  // property is missing.
  const auto item = As<IDocumentItem>(&layer);
  if (!item || !Succeeded(item->GetProperty(name, &value))) return std::nullopt;
  return value;
}

int16_t GetLayerPropShort(IMapLayer& layer, std::string_view name) {
  const std::optional<Variant> value = GetLayerProp(layer, name);
  return value ? value->ConvertTo(VT_I2).value_or(Variant()).Low16() : 0;
}

int32_t GetLayerPropBool(IMapLayer& layer, std::string_view name) {
  const std::optional<Variant> value = GetLayerProp(layer, name);
  // The number is passed on as it converts, not reduced to 0 or 1, so callers must compare it with
  // 0 and not with 1.
  return value ? value->ConvertTo(VT_INT).value_or(Variant()).ToInt32().value_or(0) : 0;
}

double GetLayerPropDouble(IMapLayer& layer, std::string_view name, double default_value) {
  const std::optional<Variant> value = GetLayerProp(layer, name);
  return value ? value->ToDouble().value_or(default_value) : default_value;
}

CSpatialCls* GetXClsPtrByLayer(IMapLayer& layer) {
  CSFeatureCls* features = nullptr;
  CAnnotationCls* annotations = nullptr;
  // Both interfaces are asked, and the pointer of the one that the layer lacks stays null.
  if (const auto simple = As<ISFeatureLayer>(&layer)) simple->get_SFeatureClass(&features);
  if (const auto texts = As<IAnnotationLayer>(&layer)) texts->get_AnnotationClass(&annotations);

  CSpatialCls* const cls = features ? static_cast<CSpatialCls*>(features) : annotations;
  // A class that is there but has not been opened counts as none, so callers need no check of
  // their own before reading it.
  return cls && cls->HasOpened() ? cls : nullptr;
}

bool CQelMapLayerInfoCache::Cache(IMapLayer& layer) {
  // The class first: a layer learns its symbol scale when it opens that.
  if (const CSpatialCls* const cls = GetXClsPtrByLayer(layer)) symbol_library = cls->GetSymbolLibrary();
  layer.get_LayerName(&name);
  layer.get_MinScale(&min_scale);
  layer.get_MaxScale(&max_scale);
  layer.get_SymbolScale(&symbol_scale);

  // Generic in `value`, so that overload resolution happens anew for each field below.
  const auto read = [&](std::string_view property, auto& value) { Read(layer, property, value); };
  read(kTransparencyProperty, transparency);
  read(kSparePointSwitch, uses_spare_point);
  read(kSpareLineSwitch, uses_spare_line);
  read(kSpareRegionSwitch, uses_spare_region);
  read(kRegionFillProperty, region_fill);
  read(kDirectionSwitch, shows_direction);
  read(kNoSymbolsSwitch, plain_when_far);
  read(kNoSymbolsScaleProperty, plain_below_scale);
  read(kConstantSizeSwitch, caps_symbol_size);
  read(kConstantSizeScaleProperty, symbol_size_cap);
  read(kSparePointProperty, spare_symbols.point);
  read(kSpareLineProperty, spare_symbols.line);
  read(kSpareRegionProperty, spare_symbols.region);
  read(kRegionBorderProperty, region_border);
  read(kDirectionLineProperty, direction_line);
  return true;
}

}  // namespace lumbra
