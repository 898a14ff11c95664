/*
 * Writes the ground that the pipes lie in: blocks coloured by land use, buildings, the river,
 * roads and the names of places and streets. Each writer walks the TownPlan, turns positions
 * counted in blocks into map coordinates through TownPlan::At, and stores features in a class of
 * the given dataset. Choices that look random come from TownPlan::Chance, so they repeat on each
 * run. The IDs of the classes are gathered in TownClasses, whose network member stays 0 here.
 */
#include <cmath>
#include <numbers>

#include "apps/site/new_map.h"
#include "apps/site/town_writer.h"
#include "platform/display/driver/symbol_library.h"

namespace lumbra {
namespace {

enum Purpose { kForUse, kForPark, kForBuilding };

struct LandUse {
  std::string_view name;
  uint32_t ground;
  uint32_t roofs;  ///< 0 where nothing is built.
};

constexpr LandUse kHousing{"居住", 0xEFEBE3, 0xE0DACF};
constexpr LandUse kTrade{"商业", 0xF4E7DF, 0xE6D5CB};
constexpr LandUse kIndustry{"工业", 0xE7E5EB, 0xD6D3DD};
constexpr LandUse kPark{"绿地", 0xD8EACD, 0};

constexpr std::string_view kStreetStems[] = {"人民", "解放", "中山", "建设", "和平", "青年", "文化", "胜利",
                                             "新华", "东风", "朝阳", "幸福", "友谊", "光明", "迎宾", "学府",
                                             "梧桐", "桂花", "兴业", "望江", "永安", "长宁", "清泉"};

const CATT_STRU& NameField() {
  static const CATT_STRU fields{CFIELD_HEAD::Text("名称", 32)};
  return fields;
}

const LandUse& UseOf(const TownPlan& plan, Crossing block) {
  if (plan.IsOnRiver(block) || TownPlan::Chance(block, kForPark) < 0.02) return kPark;

  // The shift joins blocks two by two, so columns 2 and 3 share a quarter, and so do -2 and -1.
  // Neighbours thus get the same chance and uses form patches.
  const double quarter = TownPlan::Chance({block.column >> 1, block.row >> 1}, kForUse);
  if (quarter < 0.05) return kPark;
  // Trade thins out with distance: at the centre any quarter above 0.55 gets it, but from a
  // remoteness of 0.75 the threshold reaches 1, which Chance never does.
  if (quarter > 0.55 + plan.Remoteness(block) * 0.6) return kTrade;
  return plan.Remoteness(block) > 0.7 && quarter > 0.7 ? kIndustry : kHousing;
}

/// A part of a block, given in fractions of it.
CPolygon Plot(Crossing block, const D_RECT& part) {
  CPolygon plot(part);
  // Each corner is bent on its own, so plots follow the curved streets. Blocks side by side
  // compute their common corners from the same numbers and meet without gaps.
  for (D_DOT& corner : plot.xy) corner = TownPlan::At(block.column + corner.x, block.row + corner.y);
  return plot;
}

void AddBuildings(FeatureWriter& buildings, Crossing block, const LandUse& use) {
  constexpr D_RECT kPlots[] = {{0.14, 0.14, 0.46, 0.32}, {0.54, 0.14, 0.86, 0.32}, {0.14, 0.42, 0.46, 0.58},
                               {0.54, 0.42, 0.86, 0.58}, {0.14, 0.68, 0.46, 0.86}, {0.54, 0.68, 0.86, 0.86}};
  int purpose = kForBuilding;
  for (D_RECT plot : kPlots) {
    // The purpose runs from 2 to 7 over the six plots, so each draws its own number and none
    // repeats those used for parks and land use.
    const double chance = TownPlan::Chance(block, purpose++);
    // One draw decides depth, presence and storeys. A draw of 0.5 takes 0.03 off the depth and
    // gives 2 + 8 = 10 storeys; from 0.85 up the plot stays empty, so 16 is the most.
    plot.ymax -= 0.06 * chance;
    if (use.roofs != 0 && chance < 0.85)
      buildings.Add(Plot(block, plot), use.roofs, {int64_t{2} + std::lround(chance * 16)});
  }
}

std::string StreetName(const Stretch& stretch) {
  const int stems = std::size(kStreetStems);
  // Northward streets start half the list further on, so that streets crossing near the centre
  // differ in name. The second remainder keeps negative streets in range: with 23 stems, eastward
  // street -3 gives -3, then 20.
  const int stem = ((stretch.Street() + (stretch.eastwards ? 0 : stems / 2)) % stems + stems) % stems;
  const char* const kind =
      stretch.eastwards ? (stretch.Rank() == 0 ? "大道" : "路") : (stretch.Rank() == 0 ? "大街" : "街");
  return std::string(kStreetStems[stem]) + kind;
}

LINSTYLE_INFOstruct RoadStyle(const Stretch& stretch) {
  constexpr float kWidthByRank[] = {34, 26, 18, 15};
  return {.linstyID = kSolidLine,
          .outpenw0 = kWidthByRank[stretch.Rank()],
          .outclr0 = ColorNo(stretch.Rank() == 0 ? 0xFDF3D0 : 0xFFFFFF)};
}

/// Sets `text` so that it runs from `from` towards `to` and is centred between them.
void AddName(CAnnotationCls& names, D_DOT from, D_DOT to, const std::string& text, ANN_STR_INFO style) {
  // Where both ends are the same point, as for districts, atan2(0, 0) gives 0 and the text lies
  // level.
  const double angle = std::atan2(to.y - from.y, to.x - from.x);
  style.width = style.height;
  style.angle = static_cast<float>(angle * 180 / std::numbers::pi);

  const CAnnDat name{.text = text, .style = style};
  // The text is measured as if placed at the origin. The centre of that box is how far the
  // position must be moved back for the text to sit on the midpoint.
  const D_DOT middle = name.CalRect({0, 0}).Centre();
  Require(names.Append({(from.x + to.x) / 2 - middle.x, (from.y + to.y) / 2 - middle.y}, name) > 0, "write a name");
}

int32_t WritePlaceNames(const TownDataset& dataset, const TownPlan& plan) {
  constexpr struct {
    const char* name;
    D_DOT place;
  } kDistricts[] = {
      {"江北区", {-0.45, 0.42}}, {"高新区", {0.4, 0.68}}, {"老城区", {-0.3, -0.68}}, {"江南区", {0.5, -0.36}}};

  CAnnotationCls names;
  dataset.Create(names, "地名", 0, {});
  // Place names grow with the town, so they keep their proportion to it: 75 for a half height of
  // 10, and 150 for 20.
  const auto height = static_cast<float>(plan.half_height() * 7.5);
  for (const auto& [name, place] : kDistricts) {
    const D_DOT at = TownPlan::At(place.x * plan.half_width(), place.y * plan.half_height());
    AddName(names, at, at, name, {.height = height, .space = height / 2, .color = ColorNo(0x3C4650)});
  }

  const double column = plan.half_width() * 0.12;
  // Two points of midstream, two blocks apart, give the name the slope of the river there.
  AddName(names, plan.RiverAt(column - 1), plan.RiverAt(column + 1), "清水河",
          {.height = height * 0.7f, .space = height / 2, .color = ColorNo(0x3F7FAE)});
  return names.GetSpaceID();
}

void WriteBlocksAndBuildings(const TownDataset& dataset, const TownPlan& plan, TownClasses& classes) {
  FeatureWriter blocks(dataset, "街区", SimpleGeometry::kRegion, {CFIELD_HEAD::Text("用地", 16)});
  FeatureWriter buildings(dataset, "建筑", SimpleGeometry::kRegion, {CFIELD_HEAD::Of("层数", FieldType::kShort)});
  plan.ForEachBlock("Blocks and buildings", [&](Crossing block) {
    const LandUse& use = UseOf(plan, block);
    blocks.Add(Plot(block, {0, 0, 1, 1}), use.ground, {std::string(use.name)});
    AddBuildings(buildings, block, use);
  });
  classes.blocks = blocks.id();
  classes.buildings = buildings.id();
}

int32_t WriteRiver(const TownDataset& dataset, const TownPlan& plan) {
  FeatureWriter river(dataset, "河流", SimpleGeometry::kRegion, NameField());
  river.Add(plan.River(), 0xBFDDF0, {"清水河"});
  return river.id();
}

void WriteRoadsAndTheirNames(const TownDataset& dataset, const TownPlan& plan, TownClasses& classes) {
  FeatureWriter roads(dataset, "道路", SimpleGeometry::kLine, NameField());
  CAnnotationCls street_names;
  dataset.Create(street_names, "路名", 0, {});
  plan.ForEachStretch("Roads", [&](const Stretch& stretch) {
    const auto at = [&](double along, double aside = 0) { return TownPlan::At(stretch, along, aside); };
    // The point halfway lets a road follow the bend between its crossings.
    roads.Add({at(0), at(0.5), at(1)}, RoadStyle(stretch), {StreetName(stretch)});
    // Every third stretch of a street is named, shifted by one from street to street: positions 0
    // and 3 on street 0, but 2 and 5 on street 1. A negative sum works too, since only a remainder
    // of 0 counts.
    if ((stretch.Position() + stretch.Street()) % 3 == 0) {
      const double aside = stretch.eastwards ? -0.085 : 0.075;  // Labels of pipes take the other side.
      AddName(street_names, at(0.6, aside), at(0.9, aside), StreetName(stretch),
              {.height = 12, .space = 1, .color = ColorNo(0x5A5650)});
    }
  });
  classes.roads = roads.id();
  classes.street_names = street_names.GetSpaceID();
}

}  // namespace

TownClasses WriteBaseMap(const TownDataset& dataset, const TownPlan& plan) {
  TownClasses classes;
  WriteBlocksAndBuildings(dataset, plan, classes);
  classes.river = WriteRiver(dataset, plan);
  WriteRoadsAndTheirNames(dataset, plan, classes);
  classes.place_names = WritePlaceNames(dataset, plan);
  return classes;
}

}  // namespace lumbra
