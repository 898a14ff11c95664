#include "platform/os/progress.h"

namespace lumbra {

Handler<std::unique_ptr<ProgressView>(std::string_view)> StartProgressView;

bool Progress::Step() {
  ++done_;
  if (view_ && going_ && (done_ >= next_report_ || done_ == total_)) {
    going_ = view_->Show(done_, total_);
    next_report_ = done_ + total_ / 100;
  }
  return going_;
}

}  // namespace lumbra
