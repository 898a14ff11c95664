#pragma once

#include <functional>

namespace lumbra {

/// Whether the user wants the work on this thread to stop. Long work asks now and then.
bool UserBreak();

/// Answers `UserBreak` on its thread for as long as it lives. Without one, nobody ever wants to stop.
class ScopedUserBreakPoll {
 public:
  explicit ScopedUserBreakPoll(std::function<bool()> poll);
  ScopedUserBreakPoll(const ScopedUserBreakPoll&) = delete;
  ScopedUserBreakPoll& operator=(const ScopedUserBreakPoll&) = delete;
  ~ScopedUserBreakPoll();

 private:
  std::function<bool()> previous_;
};

}  // namespace lumbra
