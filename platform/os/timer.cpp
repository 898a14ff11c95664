/*
 * Running timers register themselves in one list without a lock, and the event loop's thread fires
 * whichever is due first until none is.
 */
#include "platform/os/timer.h"

#include <algorithm>
#include <vector>

#include "platform/os/clock.h"

namespace lumbra {
namespace {

std::vector<Timer*> running_timers;

}  // namespace

Handler<void()> OnTimerStarted;

void Timer::Start(std::chrono::milliseconds interval) {
  // At least one millisecond, since an interval of zero would keep the timer due and the loop in
  // `RunDueTimers` would not end.
  interval_ = std::max(interval, std::chrono::milliseconds(1));
  due_ = TickCount() + interval_;
  // A restart only moves the due time; a second entry in the list would outlive the one `Stop`.
  if (!std::exchange(running_, true)) running_timers.push_back(this);
  OnTimerStarted();
}

void Timer::Stop() {
  if (std::exchange(running_, false)) std::erase(running_timers, this);
}

std::optional<std::chrono::milliseconds> RunDueTimers() {
  // Read once, so that a timer set anew is later than `now` and fires once per call. With an
  // interval of 10, due at 100 and called at 135, it fires once and is next due at 145.
  const std::chrono::milliseconds now = TickCount();
  while (!running_timers.empty()) {
    // Searched afresh in each round, because a callback may change the list.
    Timer& first = **std::ranges::min_element(running_timers, {}, &Timer::due_);
    if (first.due_ > now) return first.due_ - now;

    // Set before the callback, which may restart or destroy this timer; `first` must not be
    // touched afterwards.
    first.due_ = now + first.interval_;
    const std::function<void()> callback = first.callback_;  // A copy outlives a timer that destroys itself.
    callback();
  }
  return std::nullopt;
}

}  // namespace lumbra
