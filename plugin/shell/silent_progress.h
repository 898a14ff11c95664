#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lumbra {

/// One piece of long work that no window shows.
struct CQelFakeDmProgressItem {
  std::string title;
  int32_t lower = 0;
  int32_t upper = 100;
  int32_t position = 0;
  int32_t step = 1;
};

/// Names an item of the thread that started it. Any other handle leads to that thread's spare item.
enum class ProgressHandle : uint64_t {};

ProgressHandle dmStartProgress();
/// False for a handle that is not this thread's, or has ended.
bool dmEndProgress(ProgressHandle handle);
CQelFakeDmProgressItem* dmSetRange(ProgressHandle handle, int32_t lower, int32_t upper);
bool dmSetTitle(ProgressHandle handle, std::string_view title);
inline bool dmIsStopProgress(ProgressHandle) { return false; }

// Each answers the earlier position or step.
int32_t dmSetPos(ProgressHandle handle, int32_t position);
int32_t dmSetStep(ProgressHandle handle, int32_t step);
int32_t dmStepIt(ProgressHandle handle);
int32_t dmOffsetPos(ProgressHandle handle, int32_t delta);

}  // namespace lumbra
