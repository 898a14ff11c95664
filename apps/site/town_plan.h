#pragma once

#include <functional>
#include <string_view>

#include "platform/geometry/shapes.h"

namespace lumbra {

/// A crossing of the street lattice, or the block to its north-east. The town's centre is (0, 0).
struct Crossing {
  int column = 0;
  int row = 0;
};

/// The piece of a street from one crossing to the next, eastwards or northwards.
struct Stretch {
  Crossing from;
  bool eastwards = true;

  /// The row or column that the street follows.
  int Street() const { return eastwards ? from.row : from.column; }
  /// How far along the street it starts.
  int Position() const { return eastwards ? from.column : from.row; }
  /// 0 for every eighth street, 1 for the other fourth ones, 2 for the other second ones, else 3.
  int Rank() const;
};

/// The layout of an imaginary town: a bent lattice of streets inside a rounded outline, and a river through it. It is
/// the same on every run, and is computed as it is asked for, so a town of any size takes no memory.
class TownPlan {
 public:
  explicit TownPlan(double stretches);

  /// The place, in metres, of a point given in blocks from the centre.
  static D_DOT At(double column, double row);
  /// `along` runs from 0 to 1; `aside` is in blocks to the north or east.
  static D_DOT At(const Stretch& stretch, double along, double aside = 0);

  /// From 0 up to 1, fixed for each crossing and `purpose`.
  static double Chance(Crossing at, int purpose);

  // Both report their progress under `title`.
  void ForEachBlock(std::string_view title, const std::function<void(Crossing)>& visit) const;
  void ForEachStretch(std::string_view title, const std::function<void(const Stretch&)>& visit) const;
  bool HasStretch(const Stretch& stretch) const;

  bool IsOnRiver(Crossing block) const;
  CPolygon River() const;
  /// A point in midstream.
  D_DOT RiverAt(double column) const { return At(column, RiverRow(column)); }

  /// 0 at the centre, about 1 at the outline.
  double Remoteness(Crossing at) const;
  double half_width() const { return half_width_; }
  double half_height() const { return half_height_; }

 private:
  bool HasBlock(Crossing block) const;
  double RiverRow(double column) const;
  double RiverHalfWidth(double column) const;
  bool IsWet(double column, double row) const;
  void ForEachCrossing(std::string_view title, const std::function<void(Crossing)>& visit) const;

  double half_height_;
  double half_width_;
};

}  // namespace lumbra
