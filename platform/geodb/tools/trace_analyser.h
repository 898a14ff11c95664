#pragma once

#include <set>

#include "platform/geodb/kinds.h"

namespace lumbra {

class CGeomNetCls;

/// The state of a trace through a network: the nodes where it starts, and those that it may not pass.
class CClnTraceAnaly {
 public:
  /// The class is not owned.
  void SetNetCls(CGeomNetCls* network) { network_ = network; }
  CGeomNetCls* GetNetCls() const { return network_; }

  void ClearFlag() { flags.clear(); }
  void ClearBarrier() { barriers.clear(); }

  std::set<ObjectId> flags;
  std::set<ObjectId> barriers;

 private:
  CGeomNetCls* network_ = nullptr;
};

}  // namespace lumbra
