/*
 * Gives the town's classes their layers and sets at which scales each shows. The network is graded
 * by diameter first, then its sublayers are styled: lines get a material theme and diameter
 * labels, the others a range of scales. Detail arrives in steps as the view closes in: at 0.3
 * pixels a metre there are buildings and district names, at 1 street names and fittings, and at 2
 * the pipes' diameters.
 */
#include "apps/site/town_project.h"

#include <fmt/format.h>

#include "apps/site/diameter_grades.h"
#include "lumbra/document/interfaces/class_layers.h"
#include "lumbra/document/interfaces/layer_roles.h"
#include "platform/display/labels/label_info.h"
#include "platform/display/themes/themes.h"
#include "platform/framework/document_item.h"
#include "platform/geodb/classes/feature_classes.h"
#include "plugin/netlayer/net_layer_interfaces.h"

namespace lumbra {
namespace {

// Display scales, in pixels for each metre.
constexpr double kBuildingScale = 0.22;
constexpr double kDistrictScale = 0.36;
constexpr double kStreetScale = 0.8;
constexpr double kHouseScale = 1.7;
constexpr double kClosestScale = 999;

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
  // Symbols are held at the size that belongs to this scale, the one at which the place names go
  // away.
  SetPropertyOf(&layer, "CONSTSYBOLSIZE", Variant::R8(kDistrictScale));
}

/// It stays off until somebody asks for it.
void AddMaterialTheme(IMapLayer& pipes) {
  Ref<IUnknown> themes;
  As<IThemeRender>(&pipes)->get_Themes(&themes);
  const Ref<IGisClassTheme> theme = themes.As<IGisTheme>()->AddClassTheme(kMaterialField);
  // The field's name is wrapped in double quotes inside the expression, while the theme's own
  // field is named without them.
  theme->AddField({.name = std::string(kMaterialField), .expression = fmt::format("\"{}\"", kMaterialField)});

  for (const auto& [material, rgb] : kMaterialColors) {
    ThemeItemInfo item{.value = std::string(material), .caption = std::string(material)};
    // All materials borrow the style of one diameter, 300, so that only the colour tells them
    // apart in this theme.
    item.symbols.line = PipeStyle(300);
    item.symbols.line.outclr0 = ColorNo(rgb);
    theme->AddItem(kMaterialField, material);
    // The details are set by index, and the item just added is taken to be the last one.
    theme->SetItemInfo(theme->GetItemCount() - 1, item);
  }
}

void LabelWithDiameter(IMapLayer& pipes) {
  Ref<ILabelInfo> labels;
  As<ISFeatureLayer>(&pipes)->get_LabelInfo(&labels);
  // The label shows the diameter field, and only from kHouseScale up, where streets have enough
  // room for it.
  labels->SetRecord(LabelKind::kLine, {.spec = std::string(kDiameterField),
                                       .min_scale = kHouseScale,
                                       .max_scale = kClosestScale,
                                       .height = 11,
                                       .color = ColorNo(0x14529C)});
  labels->SetEnabled(true);
}

void StyleNetwork(IMapLayer& network) {
  GradeNetworkByDiameter(network);
  // A network layer is a group, and its lines and its other sublayers are reached as children. The
  // theme and the labels are asked of line layers only.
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

// Each layer goes on top of those before it, so these calls run from the ground up: blocks,
// buildings, river, roads, pipes and then names. Moving the network before the roads would hide
// pipes under them.
void AddTownLayers(NewMap& map, const TownClasses& classes) {
  map.AddLayer(classes.blocks);
  ShowBetween(*map.AddLayer(classes.buildings), kBuildingScale, kClosestScale);
  map.AddLayer(classes.river);
  map.AddLayer(classes.roads);
  StyleNetwork(*map.AddLayer(classes.network));
  ShowBetween(*map.AddLayer(classes.street_names), kStreetScale, kClosestScale);
  // Place names work the other way round from the rest: they show from the farthest view and go
  // away beyond 0.36, well before street names begin at 0.8.
  ShowBetween(*map.AddLayer(classes.place_names), 0, kDistrictScale);
}

}  // namespace lumbra
