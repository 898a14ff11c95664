#include "tests/support/desktop.h"

#include <QWheelEvent>
#include <algorithm>
#include <chrono>
#include <optional>
#include <stdexcept>

#include "bench/comparison.h"
#include "bench/pipe_grid.h"
#include "suite/shell/shell_calls.h"
#include "tests/support/manual_clock.h"
#include "tests/support/sample_database.h"

namespace lumbra {
namespace {

using namespace std::chrono_literals;

constexpr int kCity = 1'000'000;

/// The desktop showing a whole city of pipes. The wheel's pause passes on a clock of its own, so that only the work
/// of a notch is timed.
class CityOnTheDesktop {
 public:
  CityOnTheDesktop() {
    desktop_->Command("AppendItem", "", LocalUrlOf(PipeGrid(kCity)));
    QObject::connect(&view(), &MapView::MapDrawn, [this] { ++drawings_; });
    view().ShowAll();
    DrawnOnce([] {});
  }

  /// Zooms in by one notch about the centre, or out again.
  void TurnTheWheel(int delta) {
    const QPointF cursor(view().width() / 2.0, view().height() / 2.0);
    DrawnOnce([&] {
      QWheelEvent wheel(cursor, cursor, {}, {0, delta}, {}, {}, Qt::NoScrollPhase, false);
      QCoreApplication::sendEvent(&view(), &wheel);
      Desktop::Settle();
      clock_.Advance(500ms);
    });
  }

  void Redraw() {
    DrawnOnce([&] { view().Invalidate(); });
  }

 private:
  MapView& view() { return desktop_->view(); }

  void DrawnOnce(const std::function<void()>& cause) {
    drawings_ = 0;
    cause();
    Desktop::Settle();
    if (drawings_ != 1) throw std::runtime_error("The view was not drawn exactly once.");
  }

  static std::optional<Desktop> Started() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::optional<Desktop>(std::in_place);
  }

  ManualClock clock_;
  std::optional<Desktop> desktop_ = Started();
  int drawings_ = 0;
};

const Comparison kWheelNotch({"desktop: one wheel notch over 1,000,000 pipes", "one redraw of the same view", 1.1}, [] {
  constexpr int kRounds = 3;
  CityOnTheDesktop city;
  Figures best = TimeInTurns([&] { city.TurnTheWheel(120); }, [&] { city.Redraw(); }, 1);
  for (int round = 1; round < kRounds; ++round) {
    city.TurnTheWheel(-120);  // Back to the whole city, so that every notch starts from the same view.
    const Figures figures = TimeInTurns([&] { city.TurnTheWheel(120); }, [&] { city.Redraw(); }, 1);
    best = {std::min(best.work, figures.work), std::min(best.baseline, figures.baseline)};
  }
  return best;
});

}  // namespace
}  // namespace lumbra
