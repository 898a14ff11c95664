#pragma once

#include <filesystem>

namespace lumbra {

/// A new, empty site that is the open one while this object lives and is removed afterwards. Every test runs in one:
/// it may write what it likes under `SiteFolder()`.
class TemporarySite {
 public:
  TemporarySite();
  TemporarySite(const TemporarySite&) = delete;
  TemporarySite& operator=(const TemporarySite&) = delete;
  ~TemporarySite();

 private:
  std::filesystem::path folder_;
};

}  // namespace lumbra
