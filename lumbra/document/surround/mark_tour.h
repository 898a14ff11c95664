#pragma once

#include <chrono>
#include <cstdint>

#include "platform/os/timer.h"

namespace lumbra {

struct IMarkSurround;

/// Shows the marks of a surround one after another. Starting a tour ends the timer of any other, since all of them
/// move a view; a tour that goes on again walks the surround started last, from where its walk stopped.
class MarkTour {
 public:
  explicit MarkTour(IMarkSurround& surround) : surround_(surround) {}
  ~MarkTour();

  void Start(std::chrono::milliseconds interval, bool wait_first, bool only_visible);
  /// Keeps the position.
  void Pause() { timer_.Stop(); }
  /// Shows the next mark at once.
  void Continue();
  /// Keeps the position too, so that a tour that goes on shows the next mark.
  void Stop();

 private:
  void Step();
  static void ShowNextMark(IMarkSurround& surround, uint32_t count);

  IMarkSurround& surround_;
  Timer timer_{[this] { Step(); }};
};

}  // namespace lumbra
