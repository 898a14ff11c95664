/*
 * Finds the span of a list of IDs, and stores one small number per ID in a packed bit array that
 * is read and written through an eight-byte window at any byte.
 */
#include "mapcache/id_map.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace lumbra {
namespace {

/// An entry is reached through the eight bytes that start with its first bit, which the spare bytes keep in bounds.
using Window = uint64_t;

Window WindowAt(const uint8_t* bytes) {
  Window window = 0;
  std::memcpy(&window, bytes, sizeof window);
  return window;
}

Window MaskOf(int bits) { return (Window{1} << bits) - 1; }

}  // namespace

IdRange CalcIDRange(std::span<const ObjectId> ids) {
  if (ids.empty()) return {};
  const auto [smallest, largest] = std::ranges::minmax(ids);
  return {smallest, largest};
}

PackedIdMap::PackedIdMap(IdRange ids, uint32_t largest_value)
    : ids_(ids), bits_(std::bit_width(largest_value)), bytes_(ids.size() * bits_ / 8 + sizeof(Window)) {}

uint32_t PackedIdMap::Get(ObjectId id) const {
  if (!ids_.Contains(id)) return 0;
  // With a largest value of 5 an entry takes 3 bits: the fourth ID starts at bit 9, which is byte
  // 1 with a shift of 1.
  const int64_t bit = (id - ids_.smallest) * bits_;
  return static_cast<uint32_t>(WindowAt(&bytes_[bit / 8]) >> bit % 8 & MaskOf(bits_));
}

void PackedIdMap::Set(ObjectId id, uint32_t value) {
  if (!ids_.Contains(id)) return;
  const int64_t bit = (id - ids_.smallest) * bits_;
  // The value must have no more bits than the constructor's largest_value, as further ones would
  // land in the next ID's entry.
  const Window window = (WindowAt(&bytes_[bit / 8]) & ~(MaskOf(bits_) << bit % 8)) | Window{value} << bit % 8;
  std::memcpy(&bytes_[bit / 8], &window, sizeof window);
}

}  // namespace lumbra
