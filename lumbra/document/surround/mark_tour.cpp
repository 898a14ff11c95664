#include "lumbra/document/surround/mark_tour.h"

#include "lumbra/document/surround/surround_interfaces.h"

namespace lumbra {
namespace {

constexpr std::chrono::milliseconds kAtOnce{1};

/// One tour runs at a time: every tour's tick walks the surround that was started last, from its shared position.
struct TourState {
  MarkTour* tour = nullptr;
  uint32_t position = 0;
  bool only_visible = false;
  std::chrono::milliseconds interval{};
};

TourState tour_state;

void AnnounceTour(IMarkSurround& surround, std::string_view progress, IMarkElement* mark) {
  surround.OnDispMessage(kMessageMarkChanged, Variant::Text("RAMBLE"), Variant::Text(progress), mark);
}

bool IsVisible(IMarkElement& mark) {
  bool visible = false;
  mark.get_Visible(&visible);
  return visible;
}

}  // namespace

MarkTour::~MarkTour() {
  if (tour_state.tour == this) tour_state.tour = nullptr;
}

void MarkTour::Start(std::chrono::milliseconds interval, bool wait_first, bool only_visible) {
  if (tour_state.tour) tour_state.tour->timer_.Stop();
  tour_state = {this, 1, only_visible, interval};
  timer_.Start(wait_first ? tour_state.interval : kAtOnce);
}

void MarkTour::Continue() { timer_.Start(kAtOnce); }

void MarkTour::Stop() { timer_.Stop(); }

void MarkTour::Step() {
  const Ref<IMarkSurround> keep_self = &surround_;
  timer_.Start(tour_state.interval);
  MarkTour* const tour = tour_state.tour;
  if (!tour) return;

  const Ref<IMarkSurround> keep_alive = &tour->surround_;  // A listener may release the map.
  uint32_t count = 0;
  keep_alive->get_ElementCount(&count);
  ShowNextMark(*keep_alive, count);
  if (tour_state.position >= 1 && tour_state.position <= count) return;

  timer_.Stop();
  AnnounceTour(*keep_alive, "STOP", nullptr);
}

void MarkTour::ShowNextMark(IMarkSurround& surround, uint32_t count) {
  while (tour_state.position >= 1 && tour_state.position <= count) {
    Ref<IMarkElement> mark;
    surround.get_element(static_cast<int32_t>(tour_state.position++), &mark);
    if (!mark || (tour_state.only_visible && !IsVisible(*mark))) continue;

    AnnounceTour(surround, "ING", mark.get());
    mark->AdjustEnv();
    return;
  }
}

}  // namespace lumbra
