#pragma once

#include "platform/os/clock.h"
#include "platform/os/timer.h"

namespace lumbra {

/// While it lives, time passes only when the test says so.
class ManualClock {
 public:
  /// Fires each timer at the moment when it falls due.
  void Advance(std::chrono::milliseconds span) {
    const auto end = now_ + span;
    for (auto wait = RunDueTimers(); wait && now_ + *wait <= end; wait = RunDueTimers()) now_ += *wait;
    now_ = end;
  }

 private:
  std::chrono::milliseconds now_{};
  decltype(TickCount)::Replacement replacement_ = TickCount.Replace([this] { return now_; });
};

}  // namespace lumbra
