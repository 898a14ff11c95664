/*
 * Finds features near a rectangle by comparing coarse grid cells instead of exact bounds. Build
 * fixes the extent and the scale, then sorts the entries by right cell, with column_starts_
 * marking where each column begins. Add puts one entry into that same order, and Select scans only
 * the columns that can matter. Both rely on the extent, scale and vectors that Build left behind.
 */
#include "mapcache/grid_index.h"

#include <algorithm>
#include <bit>
#include <numeric>

namespace lumbra {

CQelMapLayerGridIndex::Cells CQelMapLayerGridIndex::CellsOf(const D_RECT& rect) const {
  // Offsets of 0 or less, and NaN, give cell 0, and the far edge is pulled back to 255. At 0.5
  // cells per unit an offset of 100 gives 50, and 512 gives 256, which becomes 255.
  const auto cell = [this](double offset) {
    const double exact = offset * cells_per_unit_;
    return static_cast<uint8_t>(exact > 0 ? std::min<double>(exact, kCells - 1) : 0);
  };
  const uint8_t left = cell(rect.xmin - extent_.xmin);
  const uint8_t bottom = cell(rect.ymin - extent_.ymin);
  return {left, bottom, std::max(left, cell(rect.xmax - extent_.xmin)),
          std::max(bottom, cell(rect.ymax - extent_.ymin))};
}

bool CQelMapLayerGridIndex::Build(const CQelMapLayerVectorCache& vectors) {
  *this = {};
  const std::span<const D_RECT> bounds = vectors.bounds();
  extent_ = D_RECT::Nothing();
  for (const D_RECT& of_vector : bounds) extent_.Include(of_vector);
  all_hold_a_point_ = std::ranges::all_of(bounds, &D_RECT::IsValid);
  if (!(extent_.Width() > 0 && extent_.Height() > 0)) return false;
  // One scale serves both axes, so cells are square: an extent of 1000 by 500 uses all columns but
  // only rows 0 to 128.
  cells_per_unit_ = kCells / std::max(extent_.Width(), extent_.Height());

  // A counting sort: the size of each column first, then each entry into its column.
  std::vector<Cells> cells;
  cells.reserve(bounds.size());
  for (const D_RECT& of_vector_bounds : bounds) {
    const Cells& of_vector = cells.emplace_back(CellsOf(of_vector_bounds));
    // Counted one slot to the right, so that the running sum below yields starts: 2 entries in
    // column 0 and 3 in column 1 give 0, 2, 5.
    ++column_starts_[of_vector.right + 1];
    widest_ = std::max(widest_, of_vector.right - of_vector.left);
  }
  std::partial_sum(column_starts_.begin(), column_starts_.end(), column_starts_.begin());

  entries_.resize(cells.size());
  auto next_in_column = column_starts_;
  for (uint32_t position = 0; position < cells.size(); ++position) {
    entries_[next_in_column[cells[position].right]++] = {position, cells[position]};
  }
  vectors_ = &vectors;
  return true;
}

void CQelMapLayerGridIndex::Add(ObjectId id, const D_RECT& bounds) {
  const CQelVectorEntry* const vector = vectors_ ? vectors_->Get(id) : nullptr;
  if (!vector) return;
  const auto position = static_cast<uint32_t>(vector - vectors_->all().data());
  std::erase_if(entries_, [&](const Entry& entry) { return entry.position == position; });
  std::ranges::fill(column_starts_, 0);
  for (const Entry& entry : entries_) ++column_starts_[entry.cells.right + 1];

  // Into its column, whose start and those after it move on by one.
  const Cells cells = CellsOf(bounds);
  ++column_starts_[cells.right + 1];
  std::partial_sum(column_starts_.begin(), column_starts_.end(), column_starts_.begin());
  // After the sum the next column's start already counts the new entry, so the slot before it is
  // the last of this column. A column that held 2 to 4 now ends at 6, and the entry goes in at 5.
  entries_.insert(entries_.begin() + column_starts_[cells.right + 1] - 1, {position, cells});
  widest_ = std::max(widest_, cells.right - cells.left);
  // extent_ is not widened here, so bounds outside it must switch AllMeet off; their cells are
  // clamped to the edge.
  all_hold_a_point_ = all_hold_a_point_ && bounds.IsValid() && extent_.Contains(bounds);
}

std::vector<uint32_t> CQelMapLayerGridIndex::Select(const D_RECT& query) const {
  constexpr uint32_t kWordBits = 64;
  const Cells wanted = CellsOf(query);
  const uint32_t first = column_starts_[wanted.left];
  // No feature spans more than widest_ cells beyond its left one. With wanted.right 10 and widest_
  // 3, a right cell of 14 means a left cell of at least 11, past the query, so the scan stops
  // where column 14 starts.
  const uint32_t end = column_starts_[std::min(kCells, wanted.right + widest_ + 1)];

  // One bit for each feature brings the finds into order at less cost than sorting them.
  std::vector<uint64_t> found(entries_.size() / kWordBits + 1);
  for (const auto& [position, cells] : std::span(entries_).subspan(first, end - first)) {
    if (cells.top >= wanted.bottom && cells.bottom <= wanted.top && cells.left <= wanted.right) {
      found[position / kWordBits] |= uint64_t{1} << position % kWordBits;
    }
  }

  std::vector<uint32_t> positions;
  for (uint32_t word = 0; word < found.size(); ++word) {
    for (uint64_t bits = found[word]; bits != 0; bits &= bits - 1)
      positions.push_back(word * kWordBits + std::countr_zero(bits));
  }
  return positions;
}

bool CQelMapLayerGridIndex::Select(const D_RECT& query, std::vector<const CQelVectorEntry*>& out) const {
  out.assign(vectors_ ? vectors_->all().size() : 0, nullptr);
  if (!vectors_) return true;
  for (const uint32_t position : Select(query)) out[position] = &vectors_->all()[position];
  return true;
}

}  // namespace lumbra
