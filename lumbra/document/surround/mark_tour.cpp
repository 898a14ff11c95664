#include "lumbra/document/surround/mark_tour.h"

#include <algorithm>

#include "lumbra/document/surround/surround_interfaces.h"

namespace lumbra {
namespace {

constexpr std::chrono::milliseconds kAtOnce{1};

MarkTour* current_tour = nullptr;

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
  if (current_tour == this) current_tour = nullptr;
}

void MarkTour::Start(std::chrono::milliseconds interval, bool wait_first, bool only_visible) {
  if (current_tour) current_tour->Stop();
  current_tour = this;

  interval_ = std::max(interval, kAtOnce);
  only_visible_ = only_visible;
  timer_.Start(wait_first ? interval_ : kAtOnce);
}

void MarkTour::Continue() {
  if (current_tour == this) timer_.Start(kAtOnce);
}

void MarkTour::Stop() {
  timer_.Stop();
  position_ = 1;
}

void MarkTour::Step() {
  const Ref<IMarkSurround> keep_alive = &surround_;  // A listener may release the map.
  timer_.Start(interval_);

  uint32_t count = 0;
  surround_.get_ElementCount(&count);
  ShowNextMark(count);
  if (position_ <= count) return;

  timer_.Stop();
  AnnounceTour(surround_, "STOP", nullptr);
}

void MarkTour::ShowNextMark(uint32_t count) {
  while (position_ <= count) {
    Ref<IMarkElement> mark;
    surround_.get_element(static_cast<int32_t>(position_++), &mark);
    if (!mark || (only_visible_ && !IsVisible(*mark))) continue;

    AnnounceTour(surround_, "ING", mark.get());
    mark->AdjustEnv();
    return;
  }
}

}  // namespace lumbra
