#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/geodb/kinds.h"

namespace lumbra {

/// The IDs of a layer's objects, from the smallest to the largest.
struct IdRange {
  /// Maps take room for every ID of the range, so a layer with a wider one is not cached.
  static constexpr int64_t kWidest = 100'000'000;

  int64_t size() const { return largest - smallest + 1; }
  bool Contains(ObjectId id) const { return id >= smallest && id <= largest; }

  ObjectId smallest = 1;
  ObjectId largest = 0;
};

/// From the smallest to the largest of `ids`; an empty range for none.
IdRange CalcIDRange(std::span<const ObjectId> ids);

/// A small number for every ID of a range, in no more bits than the largest needs. All start as 0, and IDs outside the
/// range stay so.
class PackedIdMap {
 public:
  PackedIdMap() = default;
  PackedIdMap(IdRange ids, uint32_t largest_value);

  uint32_t Get(ObjectId id) const;
  void Set(ObjectId id, uint32_t value);
  /// The same value for each.
  void Set(std::span<const ObjectId> ids, uint32_t value) {
    for (const ObjectId id : ids) Set(id, value);
  }

 private:
  IdRange ids_;
  int bits_ = 0;
  std::vector<uint8_t> bytes_;
};

}  // namespace lumbra
