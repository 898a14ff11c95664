#pragma once

#include <map>
#include <string>
#include <vector>

#include "lumbra/document/interfaces/group_layer.h"
#include "suite/project/stored_project.h"

namespace lumbra {

/// The stored node of each layer that has one.
class NodePairing {
 public:
  /// Pairs the layers below `group` with the nodes below `node`: by class, and by name or URL. Positions cannot be
  /// trusted, since a layer's class may be missing here and a network may have gained or lost classes. Answers
  /// the names of the nodes whose layers a plain group did not bring back.
  std::vector<std::string> PairLoadedLayers(IGroupLayer& group, const StoredNode& node);

  /// Fills `group` with new layers for the nodes below `node`. A layer whose data does not open is kept. Answers the
  /// names of the nodes for which there is no layer class.
  std::vector<std::string> RebuildLayers(IGroupLayer& group, const StoredNode& node);

  const StoredNode* NodeOf(IMapLayer* layer) const;

 private:
  std::map<IUnknown*, const StoredNode*> nodes_;
};

}  // namespace lumbra
