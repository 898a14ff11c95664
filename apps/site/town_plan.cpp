/*
 * Computes an endless bent lattice and cuts a town out of it. Positions are counted in blocks from
 * the centre, where the outline, the river and the streets are tested; At alone turns them into
 * metres. The ForEach methods scan a rectangle of crossings that encloses the outline and pass on
 * what the tests accept. Nothing is stored but the two half sizes, so each answer depends only on
 * its arguments and them.
 */
#include "apps/site/town_plan.h"

#include <bit>
#include <cmath>

#include "platform/os/progress.h"

namespace lumbra {
namespace {

constexpr D_DOT kCentre{500000, 3380000};
constexpr D_DOT kBlockSize{170, 150};
constexpr double kAspect = 1.5;
/// Dry stretches for each unit of half width times half height.
constexpr double kStretchDensity = 6.6;
/// How far the outline's bays and bulges reach.
constexpr double kReach = 1.15;

}  // namespace

// Trailing zero bits tell how often a street number halves evenly: 8 has three and ranks 0, 4
// ranks 1, 6 ranks 2 and 5 ranks 3. Street 0 has 32, which the cap turns into rank 0, and negative
// numbers rank like their positive twins.
int Stretch::Rank() const { return 3 - std::min(3, std::countr_zero(static_cast<unsigned>(Street()))); }

// Solves stretches = density * half width * half height for the height: 990 / 6.6 / 1.5 = 100
// gives 10 by 15 blocks. The height is used for the width, so it must stay declared first.
TownPlan::TownPlan(double stretches)
    : half_height_(std::max(1.0, std::sqrt(stretches / kStretchDensity / kAspect))),
      half_width_(kAspect * half_height_) {}

// Along a row the waves change the position by at most 0.16 * 1.9 + 0.5 / 9 = 0.36 for each block,
// so columns never swap places or fold over. Larger amplitudes or frequencies must keep that sum
// below 1, and likewise for the rows.
D_DOT TownPlan::At(double column, double row) {
  // The short waves make blocks of different sizes, the long ones bend the streets.
  const double east =
      column + 0.16 * std::sin(1.9 * column) + 1.0 * std::sin(row / 7 + 1) + 0.5 * std::sin(column / 9 + row / 5);
  const double north =
      row + 0.14 * std::sin(2.3 * row) + 1.0 * std::sin(column / 9) + 0.4 * std::sin(column / 5 - row / 8);
  const auto to_millimetres = [](double metres) { return std::round(metres * 1000) / 1000; };
  return {to_millimetres(kCentre.x + kBlockSize.x * east), to_millimetres(kCentre.y + kBlockSize.y * north)};
}

D_DOT TownPlan::At(const Stretch& stretch, double along, double aside) {
  const auto [column, row] = stretch.from;
  return stretch.eastwards ? At(column + along, row + aside) : At(column + aside, row + along);
}

double TownPlan::Chance(Crossing at, int purpose) {
  uint64_t bits = 0;
  for (const int value : {at.column, at.row, purpose, 0}) {
    // Adding 1 keeps zeros from leaving the state at 0, and the extra 0 at the end of the list
    // mixes the purpose once more.
    bits = (bits + static_cast<uint32_t>(value) + 1) * 0x9E3779B97F4A7C15;
    bits ^= bits >> 29;
  }
  // The upper 53 bits fit a double exactly, so the result stays below 1.
  return static_cast<double>(bits >> 11) * 0x1p-53;
}

double TownPlan::Remoteness(Crossing at) const {
  const double east = (at.column + 0.5) / half_width_;
  const double north = (at.row + 0.5) / half_height_;
  const double bearing = std::atan2(north, east);
  const double outline = 1 + 0.06 * std::sin(3 * bearing + 1) + 0.05 * std::sin(7 * bearing);
  // The cubes make a shape between an ellipse and a rectangle, and the outline varies it by at
  // most 0.11 either way. That stays within kReach, so the scan misses no block.
  return std::cbrt(std::pow(std::abs(east), 3) + std::pow(std::abs(north), 3)) / outline;
}

bool TownPlan::HasBlock(Crossing block) const { return Remoteness(block) <= 1; }

double TownPlan::RiverRow(double column) const {
  const double east = column / half_width_;
  return half_height_ * (0.22 * std::sin(3.4 * east - 0.9) + 0.18 * east - 0.05);
}

double TownPlan::RiverHalfWidth(double column) const {
  // A half height of 10 gives a half width of 0.4 blocks; from 17.5 up it stops at 0.7, before the
  // wave of a quarter.
  return std::min(0.7, half_height_ / 25) * (1 + 0.25 * std::sin(column / 4));
}

bool TownPlan::IsWet(double column, double row) const {
  return std::abs(row - RiverRow(column)) < 1.3 * RiverHalfWidth(column);
}

CPolygon TownPlan::River() const {
  constexpr double kStep = 0.25;
  const int steps = static_cast<int>((kReach * half_width_ + 1) / kStep);

  std::vector<D_DOT> banks;
  // One bank runs eastwards and the other back westwards, so the ring does not cross itself.
  // Repeating the first point closes it.
  for (const int side : {1, -1}) {
    for (int step = -steps; step <= steps; ++step) {
      const double column = side * step * kStep;
      banks.push_back(At(column, RiverRow(column) - side * RiverHalfWidth(column)));
    }
  }
  banks.push_back(banks.front());
  return CPolygon(banks);
}

bool TownPlan::IsOnRiver(Crossing block) const {
  const double column = block.column + 0.5;
  return std::abs(block.row + 0.5 - RiverRow(column)) < 0.8 + 1.3 * RiverHalfWidth(column);
}

bool TownPlan::HasStretch(const Stretch& stretch) const {
  const auto [column, row] = stretch.from;
  // A stretch lies between two blocks and is kept when either is in the town, so blocks on the
  // edge have streets all round.
  if (!HasBlock(stretch.from) && !HasBlock(stretch.eastwards ? Crossing{column, row - 1} : Crossing{column - 1, row})) {
    return false;
  }

  // Only every eighth northward street crosses the water.
  const bool may_bridge = !stretch.eastwards && stretch.Rank() == 0;
  // Steps of 0.125 add up exactly in binary, so the far end, 1, is tested as well.
  for (double along = 0; along <= 1 && !may_bridge; along += 0.125) {
    if (stretch.eastwards ? IsWet(column + along, row) : IsWet(column, row + along)) return false;
  }
  return true;
}

void TownPlan::ForEachCrossing(std::string_view title, const std::function<void(Crossing)>& visit) const {
  // The spare columns and rows take in stretches that border the town from outside.
  const int columns = static_cast<int>(kReach * half_width_) + 2;
  const int rows = static_cast<int>(kReach * half_height_) + 2;
  Progress progress(title, 2 * rows + 1);
  for (int row = -rows; row <= rows; ++row, progress.Step()) {
    for (int column = -columns; column <= columns; ++column) visit({column, row});
  }
}

void TownPlan::ForEachBlock(std::string_view title, const std::function<void(Crossing)>& visit) const {
  ForEachCrossing(title, [&](Crossing block) {
    if (HasBlock(block)) visit(block);
  });
}

void TownPlan::ForEachStretch(std::string_view title, const std::function<void(const Stretch&)>& visit) const {
  ForEachCrossing(title, [&](Crossing from) {
    // Each crossing answers for just the stretches that leave it to the east and north, so none is
    // visited twice.
    for (const Stretch stretch : {Stretch{from, true}, Stretch{from, false}}) {
      if (HasStretch(stretch)) visit(stretch);
    }
  });
}

}  // namespace lumbra
