#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "mapserver/trace.h"

namespace lumbra {

/// What one loading of the maps served.
struct LoadSummary {
  size_t maps_served = 0;
  size_t maps_not_loaded = 0;
  size_t layers_left_out = 0;
};

/// Follows what the processor traces while it loads the maps: which maps the deployment holds, which of them did not
/// open, and how many layers their caches leave out.
class LoadReport {
 public:
  void Hear(std::string_view text, Varn::Server::TraceTypeQ8 type);

  /// In the order of the deployment.
  const std::vector<std::string>& maps() const { return maps_; }
  LoadSummary Summary() const;

 private:
  std::vector<std::string> maps_;
  std::set<std::string> not_loaded_;
  size_t layers_left_out_ = 0;
};

}  // namespace lumbra
