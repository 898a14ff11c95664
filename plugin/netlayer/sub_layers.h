#pragma once

#include <memory>
#include <vector>

#include "platform/object/weak_ref.h"
#include "plugin/netlayer/net_layer_interfaces.h"

namespace lumbra {

/// Keeps a group's children in line with the classes of a network, and keeps those classes open for them.
class SubLayers {
 public:
  /// Children that show a class of the network stay, with their settings, and so does one that has no class but is
  /// named like one. All others go. A line or point class without a child gets one, behind the last of its kind.
  void Sync(IGroupLayer& group, CGeomNetCls& network);

  /// Takes the classes back, since a sub-layer may outlive this object.
  void DetachAll();

 private:
  struct Loan {
    WeakRef<IMapLayer> layer;
    std::shared_ptr<CSFeatureCls> cls;
  };

  void AddSubLayer(IGroupLayer& group, const std::shared_ptr<CSFeatureCls>& cls);

  std::vector<Loan> loans_;
};

}  // namespace lumbra
