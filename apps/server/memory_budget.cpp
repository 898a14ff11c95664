/*
 * Keeps count of promised bytes under one mutex; it allocates nothing itself, so callers must size
 * their shares honestly.
 */
#include "apps/server/memory_budget.h"

namespace lumbra {

void MemoryBudget::Share::ShrinkTo(size_t bytes) {
  if (bytes >= bytes_) return;
  const std::lock_guard lock(budget_.mutex_);
  budget_.free_ += bytes_ - bytes;
  bytes_ = bytes;
  // Waiters want different amounts, so waking just one might pick one that still lacks room.
  budget_.freed_.notify_all();
}

std::unique_ptr<MemoryBudget::Share> MemoryBudget::Take(size_t bytes, std::chrono::steady_clock::time_point until) {
  std::unique_lock lock(mutex_);
  if (!freed_.wait_until(lock, until, [&] { return free_ >= bytes; })) return nullptr;
  free_ -= bytes;
  return std::make_unique<Share>(*this, bytes);
}

}  // namespace lumbra
