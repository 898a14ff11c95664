#include "mapcache/vector_cache.h"

#include <algorithm>

namespace lumbra {
namespace {

CQelCachedVector::Slice SliceBetween(size_t first, size_t end) {
  return {static_cast<uint32_t>(first), static_cast<uint32_t>(end - first)};
}

}  // namespace

void CQelMapLayerVectorCache::AddOrUpdate(ObjectId id, int32_t symbol, const CGeomBase& shape, const D_RECT& bounds,
                                          std::string_view text) {
  const size_t first_point = paths_.xy.size();
  const size_t first_run = paths_.ne.size();
  const size_t first_character = texts_.size();
  shape.AppendTo(paths_);
  texts_ += text;

  const CQelCachedVector vector{bounds,
                                id,
                                symbol,
                                shape.Family(),
                                SliceBetween(first_point, paths_.xy.size()),
                                SliceBetween(first_run, paths_.ne.size()),
                                SliceBetween(first_character, texts_.size())};
  if (vectors_.empty() || vectors_.back().id < id) return vectors_.push_back(vector);

  Remove(id);
  vectors_.insert(std::ranges::lower_bound(vectors_, id, {}, &CQelCachedVector::id), vector);
}

void CQelMapLayerVectorCache::Remove(ObjectId id) {
  if (const CQelCachedVector* const vector = Get(id)) vectors_.erase(vectors_.begin() + (vector - vectors_.data()));
}

void CQelMapLayerVectorCache::ShrinkToFit() {
  vectors_.shrink_to_fit();
  paths_.xy.shrink_to_fit();
  paths_.ne.shrink_to_fit();
  texts_.shrink_to_fit();
}

const CQelCachedVector* CQelMapLayerVectorCache::Get(ObjectId id) const {
  const auto found = std::ranges::lower_bound(vectors_, id, {}, &CQelCachedVector::id);
  return found != vectors_.end() && found->id == id ? &*found : nullptr;
}

}  // namespace lumbra
