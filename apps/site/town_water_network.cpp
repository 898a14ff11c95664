/*
 * Turns the stretches of a town plan into pipes, valves, hydrants and manholes, then joins the
 * four classes into one network. WriteWaterNetwork hands the stretches one at a time to a
 * WaterNetworkWriter, whose Lay picks a diameter, cuts the main into pieces and places the
 * fittings on their ends. Material, pressure and pen all follow from the diameter and from how
 * remote the stretch's start is. BuildNetwork has to come after the last Lay.
 */
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "apps/site/new_map.h"
#include "apps/site/town_writer.h"
#include "platform/display/driver/symbol_library.h"
#include "platform/geodb/classes/network.h"

namespace lumbra {
namespace {

// These numbers keep the random draws for one crossing apart. The hydrant draw adds
// stretch.eastwards and so uses both 21 and 22; a purpose added after kForHydrant must start at
// 23.
enum Purpose { kForMaterial = 20, kForHydrant };

constexpr int32_t kBranchDiameter = 100;

/// In blocks from the middle of the road: far enough to pass between the houses.
constexpr double kBranchLength = 0.37;

struct PipeSize {
  int32_t diameter;
  float pen;
  uint32_t rgb;
};

// Must stay sorted by diameter, because PipeStyle searches it by halves. The diameters that
// MainDiameter and the branches use have entries of their own.
constexpr PipeSize kSizes[] = {{100, 3, 0x58B0C4},  {150, 4, 0x58A6D6},  {200, 5, 0x62A9DC}, {300, 7, 0x3B8FD0},
                               {400, 10, 0x2272BE}, {600, 14, 0x14529C}, {800, 18, 0x0B3A78}};

// The rank indexes the table directly, so it must lie between 0 and 3, with 0 for the widest main.
// At rank 1 a remoteness of 0.5 gives 400, and 0.7 gives 300.
int32_t MainDiameter(const TownPlan& plan, const Stretch& stretch) {
  constexpr int32_t kInner[] = {800, 400, 200, 150};
  constexpr int32_t kOuter[] = {600, 300, 200, 150};
  return (plan.Remoteness(stretch.from) < 0.66 ? kInner : kOuter)[stretch.Rank()];
}

/// Quarters were laid at different times: grey iron in the old centre, plastic at the edges.
std::string_view MaterialOf(const TownPlan& plan, const Stretch& stretch, int32_t diameter) {
  if (diameter >= 800) return kSteel;
  // Shifting by two gives blocks of four by four crossings the same draw, so neighbouring pipes
  // share their material. A remoteness of 0.5 and a draw of 0.5 make 0.8: too young for cast iron,
  // too old for polyethylene, hence ductile iron.
  const double youth = plan.Remoteness(stretch.from) +
                       0.6 * TownPlan::Chance({stretch.from.column >> 2, stretch.from.row >> 2}, kForMaterial);
  if (diameter <= 400 && youth < 0.7) return kCastIron;
  return diameter <= 200 && youth > 1 ? kPolyethylene : kDuctileIron;
}

PNTSYMBOL_INFOstruct Fitting(PointSymbolId symbol, float size, uint32_t rgb, double degrees = 0) {
  return {
      .symID = symbol, .height = size, .width = size, .angle = static_cast<float>(degrees), .outclr0 = ColorNo(rgb)};
}

// AddPipe passes its values in this order, so a change here needs the same change there.
CATT_STRU PipeFields() {
  return {CFIELD_HEAD::Of(kDiameterField, FieldType::kLong), CFIELD_HEAD::Text(kMaterialField, 16),
          CFIELD_HEAD::Of(kPressureField, FieldType::kDouble)};
}

class WaterNetworkWriter {
 public:
  WaterNetworkWriter(const TownDataset& dataset, const TownPlan& plan)
      : dataset_(dataset),
        plan_(plan),
        pipes_(dataset, "管段", SimpleGeometry::kLine, PipeFields()),
        valves_(dataset, "阀门", SimpleGeometry::kPoint, {CFIELD_HEAD::Text("编号", 16)}),
        hydrants_(dataset, "消火栓", SimpleGeometry::kPoint, {CFIELD_HEAD::Text("编号", 16)}),
        manholes_(dataset, "检查井", SimpleGeometry::kPoint, {CFIELD_HEAD::Text("编号", 16)}) {}

  /// Three lengths of main, a valve between the first two, and a branch to either side between the last two.
  void Lay(const Stretch& stretch) {
    const auto at = [&](double along, double aside = 0) { return TownPlan::At(stretch, along, aside); };
    const int32_t diameter = MainDiameter(plan_, stretch);
    const double tee = stretch.eastwards ? 0.5 : 0.37;

    // Neighbouring pieces compute their shared end from the same fraction, so the end points are
    // identical and the network can join them. Three pieces and two branches make the five of
    // kPipesPerStretch.
    for (const auto& [from, to] : {std::pair{0.0, 0.16}, {0.16, tee}, {tee, 1.0}}) {
      AddPipe(stretch, {at(from), at((from + to) / 2), at(to)}, diameter);
    }
    for (const double side : {1, -1}) {
      // The test does not depend on the side, so a stretch that starts on the river gets neither
      // branch nor hydrant.
      if (plan_.IsOnRiver(stretch.from)) break;
      // The sign carries the side. An eastward stretch reaches 0.8 * 0.37 = 0.296 blocks, any
      // other 0.222.
      const double reach = side * (stretch.eastwards ? 0.8 : 0.6) * kBranchLength;
      AddPipe(stretch, {at(tee), at(tee, reach / 2), at(tee, reach)}, kBranchDiameter);
      // Both sides use the same draw with opposite signs, so at most one of the two branches ends
      // in a hydrant.
      if (TownPlan::Chance(stretch.from, kForHydrant + stretch.eastwards) * side > 0.4) {
        hydrants_.Add(at(tee, reach), Fitting(kHydrantSymbol, 30, 0xD8402F), {NextNumber("XH")});
      }
    }

    // The direction of the road just around the valve at 0.16, in degrees counterclockwise from
    // the x axis: 0 for due east, 90 for due north.
    const double bearing = std::atan2(at(0.2).y - at(0.12).y, at(0.2).x - at(0.12).x) * 180 / std::numbers::pi;
    valves_.Add(at(0.16), Fitting(kValveSymbol, 30, 0x16324F, bearing), {NextNumber("FM")});
    // Leaving this to eastward stretches keeps a second stretch from the same crossing from
    // putting another manhole on the spot.
    if (stretch.eastwards) manholes_.Add(at(0), Fitting(kManholeSymbol, 26, 0x16324F), {NextNumber("JC")});
  }

  int32_t BuildNetwork() {
    const NetworkMember members[] = {{pipes_.id()}, {valves_.id()}, {hydrants_.id()}, {manholes_.id()}};
    const int32_t id =
        CGeomNetCls().Create(&dataset_.database, "供水管网", kNodeTolerance, dataset_.dataset_id, members);
    Require(id > 0, "build the network");
    return id;
  }

 private:
  void AddPipe(const Stretch& stretch, std::vector<D_DOT> line, int32_t diameter) {
    // Pressure falls with remoteness and rises with diameter, rounded to two decimals: 0.38 - 0.08
    // + 0.02 = 0.32 for a 200 pipe at remoteness 0.5. The divisor must stay a double, or the last
    // term would be cut to 0.
    const double megapascals =
        std::round(100 * (0.38 - 0.16 * plan_.Remoteness(stretch.from) + diameter / 10000.0)) / 100;
    pipes_.Add(std::move(line), PipeStyle(diameter),
               {int64_t{diameter}, std::string(MaterialOf(plan_, stretch, diameter)), megapascals});
  }

  // One counter serves the three prefixes, so a valve FM000001 may be followed by a manhole
  // JC000002, and the numbers within one class have gaps.
  std::string NextNumber(std::string_view prefix) { return fmt::format("{}{:06}", prefix, ++fittings_); }

  // Both are only referred to, so they must outlive the writer.
  const TownDataset& dataset_;
  const TownPlan& plan_;
  FeatureWriter pipes_;
  FeatureWriter valves_;
  FeatureWriter hydrants_;
  FeatureWriter manholes_;
  int fittings_ = 0;
};

}  // namespace

// The search leaves out the last entry, so its result can be dereferenced even when nothing
// matches: 250 finds 300, and 1000 ends on 800.
LINSTYLE_INFOstruct PipeStyle(int32_t diameter) {
  // The first size at least as wide as the pipe, and the largest for any wider one.
  const PipeSize& size = *std::ranges::lower_bound(kSizes, std::end(kSizes) - 1, diameter, {}, &PipeSize::diameter);
  return {.linstyID = kSolidLine, .outpenw0 = size.pen, .outclr0 = ColorNo(size.rgb)};
}

int32_t WriteWaterNetwork(const TownDataset& dataset, const TownPlan& plan) {
  WaterNetworkWriter writer(dataset, plan);
  plan.ForEachStretch("Pipes and fittings", [&](const Stretch& stretch) { writer.Lay(stretch); });
  return writer.BuildNetwork();
}

}  // namespace lumbra
