#include "suite/shell/properties/layer_settings.h"

#include <array>

#include "common/utility/url_login.h"
#include "lumbra/document/interfaces/class_layers.h"
#include "lumbra/document/interfaces/layer_roles.h"
#include "platform/display/display.h"
#include "platform/display/labels/label_spec.h"
#include "platform/framework/document_item.h"
#include "platform/geodb/classes/feature_classes.h"
#include "platform/object/text.h"
#include "suite/shell/layer_editing.h"

namespace lumbra {
namespace {

constexpr std::string_view kCrossedScales = "最大显示比率不能小于最小显示比率。";

/// Null for another kind of layer, and while the class does not open.
CSpatialCls* FeaturesOf(IMapLayer& layer) {
  CSFeatureCls* simple = nullptr;
  CFeatureCls* topological = nullptr;
  if (const auto shown = As<ISFeatureLayer>(&layer)) shown->get_SFeatureClass(&simple);
  if (const auto shown = As<IFeatureLayer>(&layer)) shown->get_FeatureClass(&topological);
  return simple ? static_cast<CSpatialCls*>(simple) : topological;
}

Ref<ILabelInfo> LabelsOf(IMapLayer& layer) {
  Ref<ILabelInfo> labels;
  if (const auto shown = As<ISFeatureLayer>(&layer)) shown->get_LabelInfo(&labels);
  if (const auto shown = As<IFeatureLayer>(&layer)) shown->get_LabelInfo(&labels);
  return labels;
}

std::vector<LabelKind> LabelKindsOf(const CSpatialCls* cls) {
  switch (cls ? cls->GetGeomType() : 0) {
    case SimpleGeometry::kPoint:
    case FeatureGeometry::kPoint:
      return {LabelKind::kPoint};
    case SimpleGeometry::kLine:
    case FeatureGeometry::kLine:
      return {LabelKind::kLine};
    case SimpleGeometry::kRegion:
    case FeatureGeometry::kRegion:
      return {LabelKind::kRegion};
    default:
      return {LabelKind::kPoint, LabelKind::kLine, LabelKind::kRegion};
  }
}

/// Calls `visit` with the name of each symbol record's property and with the record.
void ForEachRecord(DisplayOptions& options, auto visit) {
  visit(options.point.record_name, options.point.record);
  visit(options.line.record_name, options.line.record);
  visit(options.region.record_name, options.region.record);
  visit(options.direction.record_name, options.direction.record);
  visit(kRegionBorderProperty, options.region_border);
}

std::array<DriverChoice*, 4> ChoicesOf(DisplayOptions& options) {
  return {&options.symbols_shown, &options.sizes_grow, &options.pens_grow, &options.axis_points};
}

}  // namespace

GeneralSettings::GeneralSettings(IMapLayer& layer) : values{LayerNameOf(layer), LayerStateOf(layer)} {
  layer.get_MinScale(&values.scales.minimum);
  layer.get_MaxScale(&values.scales.maximum);
  layer.get_SymbolScale(&values.symbol_scale);
  written_ = values;

  if (const auto data = As<IDataItem>(&layer)) data->get_URL(&source);
  source = UrlWithoutLogin(source);
}

std::string GeneralSettings::WriteTo(IMapLayer& layer) {
  if (values.name != written_.name && Trim(values.name).empty()) return "图层名称不能为空。";
  if (values.scales != written_.scales && values.scales.maximum < values.scales.minimum) {
    return std::string(kCrossedScales);
  }

  if (values.name != written_.name) layer.put_LayerName(Trim(values.name));
  if (values.state != written_.state) EHSetLayerState(&layer, values.state);
  if (values.scales.minimum != written_.scales.minimum) layer.put_MinScale(values.scales.minimum);
  if (values.scales.maximum != written_.scales.maximum) layer.put_MaxScale(values.scales.maximum);
  if (values.symbol_scale != written_.symbol_scale) layer.put_SymbolScale(values.symbol_scale);
  written_ = values;
  return {};
}

bool DisplaySettings::IsFor(IMapLayer& layer) { return As<ISFeatureLayer>(&layer) && As<IDocumentItem>(&layer); }

DisplaySettings::DisplaySettings(IMapLayer& layer) {
  if (const CSpatialCls* const cls = FeaturesOf(layer)) geometry = cls->GetGeomType();

  options.ReadFrom(*As<IDocumentItem>(&layer));
  ForEachRecord(options, [&]<class Record>(std::string_view name, Record& copy) {
    if (const Record* const record = PropertyOf(&layer, name).address<Record>()) copy = *record;
  });
  for (DriverChoice* choice : ChoicesOf(options)) {
    if (!choice->Chosen()) choice->value = -1;
  }
}

bool DisplaySettings::Holds(int16_t kind) const {
  return geometry == kind || geometry < SimpleGeometry::kPoint || geometry > SimpleGeometry::kRegion;
}

std::string DisplaySettings::WriteTo(IMapLayer& layer) {
  IDocumentItem& item = *As<IDocumentItem>(&layer);

  // The layer keeps its own records. Setting their properties again makes it write them to its node.
  ForEachRecord(options, [&]<class Record>(std::string_view name, const Record& copy) {
    const Variant property = PropertyOf(&layer, name);
    if (Give(property.address<Record>(), copy) == S_OK) item.SetProperty(name, property);
  });
  for (DriverChoice* choice : ChoicesOf(options)) {
    choice->used = choice->value >= 0;
    choice->PublishTo(item);
  }
  for (const ScaleOption& option : {options.no_symbols, options.constant_size}) {
    item.SetProperty(option.switch_name, Variant::Bool(option.used));
    item.SetProperty(option.scale_name, Variant::R8(option.scale));
  }

  item.SetProperty(options.point.switch_name, Variant::Bool(options.point.used));
  item.SetProperty(options.line.switch_name, Variant::Bool(options.line.used));
  item.SetProperty(options.region.switch_name, Variant::Bool(options.region.used));
  item.SetProperty(options.direction.switch_name, Variant::Bool(options.direction.used));
  item.SetProperty(kTransparencyProperty, Variant::I2(options.transparency));
  item.SetProperty(kRegionFillProperty, Variant::I2(static_cast<int16_t>(options.region_fill)));
  item.SetProperty(kReduceLinesProperty, Variant::Bool(options.reduce_lines));
  item.SetProperty(kReduceLineStep, Variant::I4(options.reduce_step));
  return {};
}

bool LabelPageSettings::IsFor(IMapLayer& layer) { return static_cast<bool>(LabelsOf(layer)); }

LabelPageSettings::LabelPageSettings(IMapLayer& layer) {
  CSpatialCls* const cls = FeaturesOf(layer);
  kinds_ = LabelKindsOf(cls);

  const Ref<ILabelInfo> labels = LabelsOf(layer);
  enabled = labels->IsEnabled();
  avoids_points = labels->NeedsPointRects();
  level = labels->GetLevel();
  const bool set_last_is_held = std::ranges::count(kinds_, labels->GetKind()) > 0;
  record = *labels->GetRecord(set_last_is_held ? labels->GetKind() : kinds_.front());

  CATT_STRU structure;
  if (cls) cls->att_GetStru(&structure);
  for (const CFIELD_HEAD& head : structure.fields) {
    if (!HoldsBytes(head.type) && !(head.flags & CFIELD_HEAD::kHidden)) fields.push_back(head.name);
  }
}

std::string LabelPageSettings::WriteTo(IMapLayer& layer) {
  if (enabled && (record.spec.empty() || ParseLabelItems(record.spec).empty())) return "请选择标注字段。";
  if (enabled && record.max_scale < record.min_scale) return std::string(kCrossedScales);

  const Ref<ILabelInfo> labels = LabelsOf(layer);
  labels->SetEnabled(enabled);
  labels->SetNeedsPointRects(avoids_points);
  labels->SetLevel(level);
  for (const LabelKind kind : kinds_) labels->SetRecord(kind, record);
  return {};
}

}  // namespace lumbra
