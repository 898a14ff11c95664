/*
 * Stores a layer's features sorted by ID in three parallel arrays, for entries, bounds and text
 * slices, so each insertion or removal must hit all three at one position. Points, runs and texts
 * are only ever appended to shared arrays, and entries refer to them by offset; what a removed or
 * replaced feature used stays there until the cache is cleared. Line stretches are derived from
 * the entries and rebuilt after any change but an append.
 */
#include "mapcache/vector_cache.h"

#include <sys/mman.h>

#include <algorithm>
#include <memory>

namespace lumbra {
namespace {

constexpr size_t kSampleSize = 1024;
/// Untypical first features must not make a large class ask for memory without bounds.
constexpr size_t kMostReservedPerFeature = 32;

CQelVectorEntry::Slice SliceBetween(size_t first, size_t end) {
  return {static_cast<uint32_t>(first), static_cast<uint32_t>(end - first)};
}

/// Asks for huge pages too, since taking memory a small page at a time costs as much as reading the class.
template <class Array>
void ReserveLarge(Array& array, size_t size) {
  constexpr size_t kHugePage = 2 << 20;

  array.reserve(size);
  void* start = array.data();
  size_t bytes = array.capacity() * sizeof(typename Array::value_type);
  // `std::align` moves `start` up to a 2 MiB boundary and takes the skipped bytes off `bytes`, or
  // gives null when no whole huge page fits. With 5 MiB that begin 1 MiB past a boundary, the last
  // 4 MiB are advised. This is only a hint, so its result is not checked.
  if (std::align(kHugePage, kHugePage, start, bytes)) madvise(start, bytes / kHugePage * kHugePage, MADV_HUGEPAGE);
}

}  // namespace

void CQelMapLayerVectorCache::Initialize(ObjectId smallest, ObjectId largest) {
  if (largest < smallest) return;
  range_ = IdRange{smallest, largest};

  const auto first = std::ranges::lower_bound(vectors_, smallest, {}, &CQelVectorEntry::id) - vectors_.begin();
  const auto end = std::ranges::upper_bound(vectors_, largest, {}, &CQelVectorEntry::id) - vectors_.begin();
  const auto keep = [&](auto& array) {
    // The tail goes first, while `end` still counts from the old beginning. For IDs 3, 5, 8, 9 and
    // the range 5 to 8, `first` is 1 and `end` is 3.
    array.erase(array.begin() + end, array.end());
    array.erase(array.begin(), array.begin() + first);
  };
  keep(vectors_);
  keep(bounds_);
  keep(text_slices_);
  FindLineStretches();
}

void CQelMapLayerVectorCache::Reserve(size_t count) {
  ReserveLarge(vectors_, count);
  ReserveLarge(bounds_, count);
  ReserveLarge(text_slices_, count);
}

bool CQelMapLayerVectorCache::AddOrUpdate(ObjectId id, int32_t symbol, const CGeomBase& shape, const D_RECT& bounds,
                                          std::string_view text) {
  if (!range_.Contains(id)) return false;
  if (vectors_.size() == kSampleSize) ReserveByTheFirst();

  const size_t first_point = paths_.xy.size();
  const size_t first_run = paths_.ne.size();
  const size_t first_character = texts_.size();
  shape.AppendTo(paths_);
  texts_ += text;

  const CQelVectorEntry vector{id, SliceBetween(first_point, paths_.xy.size()),
                               SliceBetween(first_run, paths_.ne.size()), symbol, shape.Family()};
  const CQelVectorEntry::Slice text_slice = SliceBetween(first_character, texts_.size());
  // An ID above the last keeps the order by a plain append, and only the last stretch can grow.
  if (vectors_.empty() || vectors_.back().id < id) {
    vectors_.push_back(vector);
    bounds_.push_back(bounds);
    text_slices_.push_back(text_slice);
    Stretch(vectors_.size() - 1);
    return true;
  }

  // Must come before the search, since dropping the old entry shifts the positions behind it.
  Remove(id);
  const auto position = std::ranges::lower_bound(vectors_, id, {}, &CQelVectorEntry::id) - vectors_.begin();
  vectors_.insert(vectors_.begin() + position, vector);
  bounds_.insert(bounds_.begin() + position, bounds);
  text_slices_.insert(text_slices_.begin() + position, text_slice);
  FindLineStretches();
  return true;
}

void CQelMapLayerVectorCache::Remove(ObjectId id) {
  const CQelVectorEntry* const vector = Get(id);
  if (!vector) return;
  // Taken before the first erase, after which `vector` no longer points at this feature.
  const auto position = static_cast<ptrdiff_t>(PositionOf(*vector));
  vectors_.erase(vectors_.begin() + position);
  bounds_.erase(bounds_.begin() + position);
  text_slices_.erase(text_slices_.begin() + position);
  FindLineStretches();
}

void CQelMapLayerVectorCache::Stretch(size_t position) {
  const CQelVectorEntry& vector = vectors_[position];
  if (vector.family != GeomFamily::kLine) return;

  const auto follows = [](Slice before, Slice after) { return before.first + before.size == after.first; };
  // Only a stretch that ends right before this position can grow, so a point or region in between
  // starts a new one. A replaced line does too, as its points now lie at the end of the shared
  // array.
  if (!line_stretches_.empty() && line_stretches_.back().first + line_stretches_.back().count == position) {
    const CQelVectorEntry& before = vectors_[position - 1];
    if (before.symbol == vector.symbol && follows(before.points, vector.points) && follows(before.runs, vector.runs)) {
      ++line_stretches_.back().count;
      return;
    }
  }
  line_stretches_.push_back({static_cast<uint32_t>(position), 1});
}

void CQelMapLayerVectorCache::FindLineStretches() {
  line_stretches_.clear();
  for (size_t position = 0; position < vectors_.size(); ++position) Stretch(position);
}

// Growing by doubling would touch three times the memory.
void CQelMapLayerVectorCache::ReserveByTheFirst() {
  // The capacity stands for the count given to `Reserve`. If 1024 features took 10,240 points and
  // there is room for 100,000 features, 1,000,000 points are expected and 1,125,000 reserved,
  // below the limit of 3,200,000.
  const auto reserve = [count = vectors_.capacity()](auto& array) {
    const size_t expected = array.size() * count / kSampleSize;
    ReserveLarge(array, std::min(expected + expected / 8, count * kMostReservedPerFeature));
  };
  reserve(paths_.xy);
  reserve(paths_.ne);
  reserve(texts_);
}

void CQelMapLayerVectorCache::ShrinkToFit() {
  const auto shrink = [](auto& array) {
    // Copies only when more than a quarter of the size is spare: with 1000 elements, a capacity of
    // 1250 stays and 1251 is shrunk.
    if (array.capacity() > array.size() + array.size() / 4) array.shrink_to_fit();
  };
  shrink(vectors_);
  shrink(bounds_);
  shrink(text_slices_);
  shrink(line_stretches_);
  shrink(paths_.xy);
  shrink(paths_.ne);
  shrink(texts_);
}

const CQelVectorEntry* CQelMapLayerVectorCache::Get(ObjectId id) const {
  const auto found = std::ranges::lower_bound(vectors_, id, {}, &CQelVectorEntry::id);
  return found != vectors_.end() && found->id == id ? &*found : nullptr;
}

}  // namespace lumbra
