#include "apps/site/town_project.h"

#include <fmt/format.h>

#include "lumbra/document/interfaces/class_layers.h"
#include "lumbra/document/interfaces/layer_roles.h"
#include "platform/display/labels/label_info.h"
#include "platform/display/themes/themes.h"
#include "platform/framework/document_item.h"
#include "platform/geodb/classes/feature_classes.h"
#include "platform/geodb/records/structure.h"
#include "plugin/netlayer/grading/grade_storage.h"
#include "plugin/netlayer/grading/layering_field.h"
#include "plugin/netlayer/net_layer_interfaces.h"

namespace lumbra {
namespace {

// Display scales, in pixels for each metre.
constexpr double kBuildingScale = 0.22;
constexpr double kDistrictScale = 0.36;
constexpr double kStreetScale = 0.8;
constexpr double kHouseScale = 1.7;
constexpr double kClosestScale = 999;

/// From the largest pipes down: only those of at least this diameter show until the scale is passed.
constexpr struct {
  int32_t diameter;
  double scale;
} kGrades[] = {{600, 0.03}, {300, 0.08}, {200, 0.22}, {150, 0.55}};

constexpr struct {
  std::string_view material;
  uint32_t rgb;
} kMaterialColors[] = {{kDuctileIron, 0x2272BE}, {kSteel, 0x5B3F9E}, {kCastIron, 0xD9662B}, {kPolyethylene, 0x2E9E6B}};

void ShowBetween(IMapLayer& layer, double min_scale, double max_scale) {
  layer.put_MaxScale(max_scale);
  layer.put_MinScale(min_scale);
}

/// Closer in, pipes and fittings keep their size on the screen instead of growing with the map.
void CapSymbolSize(IMapLayer& layer) {
  SetPropertyOf(&layer, "USECONSTSYMBOLSIZE", Variant::Bool(true));
  SetPropertyOf(&layer, "CONSTSYBOLSIZE", Variant::R8(kDistrictScale));
}

/// The first field that holds numbers under one of the usual names of a pipe's diameter.
std::optional<CFIELD_HEAD> DiameterFieldOfClass(CSFeatureCls* cls) {
  CATT_STRU fields;
  if (!cls || !cls->att_GetStru(&fields)) return std::nullopt;
  for (int32_t index = 0; index < fields.FieldCount(); ++index) {
    const CFIELD_HEAD& field = *fields.Field(index);
    if (IsDiameterField(field.name) && IsNumberField(field.type)) return field;
  }
  return std::nullopt;
}

/// The diameter field of the network's pipes.
std::optional<CFIELD_HEAD> DiameterFieldOf(IMapLayer& network) {
  for (const Ref<IMapLayer>& layer : ChildLayersOf(*As<IGroupLayer>(&network))) {
    if (!IsLineSubLayer(*layer)) continue;
    if (std::optional<CFIELD_HEAD> field = DiameterFieldOfClass(ClassOfSubLayer(*layer))) return field;
  }
  return std::nullopt;
}

/// The pipes keep their own looks. Each grade has that of its smallest pipes ready, for when colouring is switched on.
void GradeByDiameter(IMapLayer& network, const CFIELD_HEAD& diameter) {
  Grades grades{.field = {diameter.name, diameter.type}, .mode = BySegment, .order = BySegmentDesc};
  for (const auto& [diameter, scale] : kGrades) {
    grades.entries.push_back({Variant::I4(diameter), scale});
    grades.styles.push_back(PipeStyle(diameter));
  }
  grades.styles.push_back(PipeStyle(0));

  Ref<IQelNetLayeringOptions> options;
  As<IQelNetLayer>(&network)->get_LayeringOptions(&options);
  options->put_Enable(true);
  SaveGrades(grades, *options, *As<IGroupLayer>(&network));
}

/// It stays off until somebody asks for it.
void AddMaterialTheme(IMapLayer& pipes) {
  Ref<IUnknown> themes;
  As<IThemeRender>(&pipes)->get_Themes(&themes);
  const Ref<IGisClassTheme> theme = themes.As<IGisTheme>()->AddClassTheme(kMaterialField);
  theme->AddField({.name = std::string(kMaterialField), .expression = fmt::format("\"{}\"", kMaterialField)});

  for (const auto& [material, rgb] : kMaterialColors) {
    ThemeItemInfo item{.value = std::string(material), .caption = std::string(material)};
    item.symbols.line = PipeStyle(300);
    item.symbols.line.outclr0 = ColorNo(rgb);
    theme->AddItem(kMaterialField, material);
    theme->SetItemInfo(theme->GetItemCount() - 1, item);
  }
}

void LabelWithDiameter(IMapLayer& pipes) {
  Ref<ILabelInfo> labels;
  As<ISFeatureLayer>(&pipes)->get_LabelInfo(&labels);
  labels->SetRecord(LabelKind::kLine, {.spec = std::string(kDiameterField),
                                       .min_scale = kHouseScale,
                                       .max_scale = kClosestScale,
                                       .height = 11,
                                       .color = ColorNo(0x14529C)});
  labels->SetEnabled(true);
}

void StyleNetwork(IMapLayer& network) {
  GradeByDiameter(network, *DiameterFieldOf(network));
  for (const Ref<IMapLayer>& layer : ChildLayersOf(*As<IGroupLayer>(&network))) {
    CapSymbolSize(*layer);
    if (IsLineSubLayer(*layer)) {
      AddMaterialTheme(*layer);
      LabelWithDiameter(*layer);
    } else {
      ShowBetween(*layer, kStreetScale, kClosestScale);
    }
  }
}

}  // namespace

bool HasDiameterField(CSFeatureCls& pipes) { return DiameterFieldOfClass(&pipes).has_value(); }

bool GradeNetworkByDiameter(IMapLayer& network) {
  const std::optional<CFIELD_HEAD> diameter = DiameterFieldOf(network);
  if (diameter) GradeByDiameter(network, *diameter);
  return diameter.has_value();
}

void AddTownLayers(NewMap& map, const TownClasses& classes) {
  map.AddLayer(classes.blocks);
  ShowBetween(*map.AddLayer(classes.buildings), kBuildingScale, kClosestScale);
  map.AddLayer(classes.river);
  map.AddLayer(classes.roads);
  StyleNetwork(*map.AddLayer(classes.network));
  ShowBetween(*map.AddLayer(classes.street_names), kStreetScale, kClosestScale);
  ShowBetween(*map.AddLayer(classes.place_names), 0, kDistrictScale);
}

}  // namespace lumbra
