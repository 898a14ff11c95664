#pragma once

#include <chrono>
#include <cstdint>

#include "platform/os/timer.h"

namespace lumbra {

struct IMarkSurround;

/// Shows the marks of a surround one after another. Starting a tour ends any other, since all of them move a view.
class MarkTour {
 public:
  explicit MarkTour(IMarkSurround& surround) : surround_(surround) {}
  ~MarkTour();

  void Start(std::chrono::milliseconds interval, bool wait_first, bool only_visible);
  /// Keeps the position.
  void Pause() { timer_.Stop(); }
  /// Shows the next mark at once. Does nothing unless this is the tour that was started last.
  void Continue();
  /// The next step would show the first mark again.
  void Stop();

 private:
  void Step();
  void ShowNextMark(uint32_t count);

  IMarkSurround& surround_;
  Timer timer_{[this] { Step(); }};
  std::chrono::milliseconds interval_{};
  bool only_visible_ = false;
  uint32_t position_ = 1;
};

}  // namespace lumbra
