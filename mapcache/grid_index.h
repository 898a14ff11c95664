#pragma once

#include <array>
#include <span>
#include <vector>

#include "mapcache/vector_cache.h"

namespace lumbra {

/// Finds the features that may meet a rectangle. Their bounds are kept as cells of a grid of 256 by 256 over the
/// layer's extent, ordered by their right cell.
class CQelMapLayerGridIndex {
 public:
  /// Over the features of `vectors`, which it keeps reading. False, and not valid, when their extent has no width or
  /// no height.
  bool Build(const CQelMapLayerVectorCache& vectors);
  /// Takes the feature of that ID with these bounds, once the index is built; one already taken is taken again.
  void Add(ObjectId id, const D_RECT& bounds);
  void Clear() { *this = {}; }
  bool IsValid() const { return vectors_ != nullptr; }
  const D_RECT& extent() const { return extent_; }
  /// Whether every feature's bounds hold a point and meet `query`, so that no feature need be looked at.
  bool AllMeet(const D_RECT& query) const { return IsValid() && all_hold_a_point_ && query.Contains(extent_); }

  /// Positions among the vectors, ascending. They include every feature whose bounds meet `query`, and some more.
  std::vector<uint32_t> Select(const D_RECT& query) const;
  /// The same features at their positions in `out`, which has a slot for every feature of the vectors: the others'
  /// are null. Always true.
  bool Select(const D_RECT& query, std::vector<const CQelVectorEntry*>& out) const;

 private:
  static constexpr int kCells = 256;

  struct Cells {
    uint8_t left;
    uint8_t bottom;
    uint8_t right;
    uint8_t top;
  };

  struct Entry {
    uint32_t position;
    Cells cells;
  };

  Cells CellsOf(const D_RECT& rect) const;

  const CQelMapLayerVectorCache* vectors_ = nullptr;
  std::vector<Entry> entries_;
  /// Where the entries of each right cell start, and where the last ones end.
  std::array<uint32_t, kCells + 1> column_starts_{};
  int widest_ = 0;
  D_RECT extent_;
  bool all_hold_a_point_ = false;
  double cells_per_unit_ = 0;
};

}  // namespace lumbra
