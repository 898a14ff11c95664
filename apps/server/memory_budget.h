#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace lumbra {

/// Bounds the memory that requests hold at one time.
class MemoryBudget {
 public:
  /// A part of the budget, which returns to it at the end.
  class Share {
   public:
    Share(MemoryBudget& budget, size_t bytes) : budget_(budget), bytes_(bytes) {}
    Share(const Share&) = delete;
    Share& operator=(const Share&) = delete;
    ~Share() { ShrinkTo(0); }

    void ShrinkTo(size_t bytes);

   private:
    MemoryBudget& budget_;
    size_t bytes_;
  };

  explicit MemoryBudget(size_t bytes) : free_(bytes) {}

  /// Null when that much did not become free by `until`.
  std::unique_ptr<Share> Take(size_t bytes, std::chrono::steady_clock::time_point until);

 private:
  std::mutex mutex_;
  std::condition_variable freed_;
  size_t free_;
};

}  // namespace lumbra
