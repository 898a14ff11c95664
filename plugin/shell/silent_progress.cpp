#include "plugin/shell/silent_progress.h"

#include <atomic>
#include <map>
#include <utility>

namespace lumbra {
namespace {

std::atomic<uint64_t> last_handle = 0;
thread_local std::map<ProgressHandle, CQelFakeDmProgressItem> started_items;
thread_local CQelFakeDmProgressItem spare_item;

CQelFakeDmProgressItem& ItemOf(ProgressHandle handle) {
  const auto found = started_items.find(handle);
  return found == started_items.end() ? spare_item : found->second;
}

}  // namespace

ProgressHandle dmStartProgress() { return started_items.try_emplace(ProgressHandle{++last_handle}).first->first; }

bool dmEndProgress(ProgressHandle handle) { return started_items.erase(handle) > 0; }

CQelFakeDmProgressItem* dmSetRange(ProgressHandle handle, int32_t lower, int32_t upper) {
  CQelFakeDmProgressItem& item = ItemOf(handle);
  item.lower = lower;
  item.upper = upper;
  return &item;
}

bool dmSetTitle(ProgressHandle handle, std::string_view title) {
  ItemOf(handle).title = title;
  return true;
}

int32_t dmSetPos(ProgressHandle handle, int32_t position) { return std::exchange(ItemOf(handle).position, position); }

int32_t dmSetStep(ProgressHandle handle, int32_t step) { return std::exchange(ItemOf(handle).step, step); }

int32_t dmStepIt(ProgressHandle handle) { return dmOffsetPos(handle, ItemOf(handle).step); }

int32_t dmOffsetPos(ProgressHandle handle, int32_t delta) {
  return dmSetPos(handle, static_cast<int32_t>(int64_t{ItemOf(handle).position} + delta));
}

}  // namespace lumbra
