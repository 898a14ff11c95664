#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/os/handler.h"

namespace lumbra {

/// What shows one piece of long work, until it is destroyed.
class ProgressView {
 public:
  virtual ~ProgressView() = default;

  /// False when the user wants the work stopped.
  virtual bool Show(int64_t done, int64_t total) = 0;
};

/// Null, the default, keeps the work silent.
extern Handler<std::unique_ptr<ProgressView>(std::string_view title)> StartProgressView;

/// Reports long work of `total` steps. Cheap enough to call for every object: the view hears of each hundredth.
class Progress {
 public:
  Progress(std::string_view title, int64_t total) : view_(StartProgressView(title)), total_(total) {}

  /// False once the user has asked to stop.
  bool Step();

 private:
  std::unique_ptr<ProgressView> view_;
  int64_t total_;
  int64_t done_ = 0;
  int64_t next_report_ = 0;
  bool going_ = true;
};

}  // namespace lumbra
