#include "platform/framework/carto/frame_manager.h"

#include "platform/display/display.h"
#include "platform/display/raster/painter.h"
#include "platform/framework/document_item.h"
#include "platform/storage/archive.h"

namespace lumbra {

template <class Archive>
void Transfer(Archive& ar, PageFrame& frame) {
  ar(CountedText(frame.title), frame.bound);
}

namespace {

constexpr Signature kSignature{"LFR1"};

// In pixels.
constexpr double kMargin = 6;
constexpr double kOuterLineWidth = 2;
constexpr double kTitleHeight = 16;

}  // namespace

void CFrameManager::AddFrame(PageFrame frame) {
  active_ = static_cast<uint32_t>(frames_.size());
  frames_.push_back(std::move(frame));
}

bool CFrameManager::GetActiveFrameBound(D_RECT* bound) const {
  return active_ < frames_.size() && Give(bound, frames_[active_].bound) == S_OK;
}

void CFrameManager::Draw(IDisplay* display) const {
  if (!display) return;

  Painter& painter = display->GetPainter();
  for (const PageFrame& frame : frames_) {
    const D_RECT inner = WindowRectOf(*display, frame.bound);
    const D_RECT outer = inner.Grown(kMargin);
    painter.DrawRect(inner, {kBlack});
    painter.DrawRect(outer, {.color = kBlack, .width = kOuterLineWidth, .join = LineJoin::kMiter});

    const std::string title = frame.title.empty() ? PropertyOf(map_, "NAME").text() : frame.title;
    painter.DrawText({outer.Centre().x, outer.ymin - kTitleHeight}, title,
                     {.color = kBlack, .height = kTitleHeight, .anchor = TextAnchor::kCenter});
  }
}

bool CFrameManager::Save(IStream& stream) const {
  stream.Seek(0);
  return stream.SetSize(0) == S_OK && WriteFields(stream, kSignature, active_, CountedList(frames_));
}

bool CFrameManager::Load(IStream& stream) {
  uint32_t active = 0;
  std::vector<PageFrame> frames;
  if (stream.Size() > 0 && !ReadFields(stream, Signature(kSignature), active, CountedList(frames))) return false;

  active_ = active;
  frames_ = std::move(frames);
  return true;
}

}  // namespace lumbra
