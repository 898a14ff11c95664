#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include "platform/os/handler.h"

namespace lumbra {

/// Calls back at an interval, on the thread whose event loop calls `RunDueTimers`. The callback may stop, restart or
/// destroy any timer, its own too.
class Timer {
 public:
  explicit Timer(std::function<void()> callback) : callback_(std::move(callback)) {}
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;
  ~Timer() { Stop(); }

  /// A running timer begins its interval anew.
  void Start(std::chrono::milliseconds interval);
  void Stop();

 private:
  friend std::optional<std::chrono::milliseconds> RunDueTimers();

  std::function<void()> callback_;
  std::chrono::milliseconds interval_{};
  std::chrono::milliseconds due_{};
  bool running_ = false;
};

/// Fires each timer that is due, once. Answers how long until the next one is, or nothing when none runs.
std::optional<std::chrono::milliseconds> RunDueTimers();

/// Tells the event loop to call `RunDueTimers` soon, because its last answer no longer holds.
extern Handler<void()> OnTimerStarted;

}  // namespace lumbra
