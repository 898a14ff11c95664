/*
 * Matches layers with the stored nodes that hold their settings, and keeps the matches as a map
 * from layer identity to node. A map document brings its own layers, which PairLoadedLayers
 * matches with the nodes; a node tree brings none, so RebuildLayers makes them and records each
 * pair as it goes. NodeOf then answers from the map. The map holds bare pointers, so both the
 * layers and the stored tree must outlive its use.
 */
#include "suite/project/items/stored_layers.h"

#include <algorithm>
#include <list>

#include "lumbra/document/class_ids.h"
#include "lumbra/document/node/node_link.h"
#include "lumbra/document/tree/property_names.h"
#include "platform/object/class_registry.h"
#include "suite/project/items/node_types.h"
#include "suite/project/layers/class_url.h"
#include "suite/project/layers/layer_choice.h"

namespace lumbra {
namespace {

/// The first of `nodes` that is of the layer's class and holds `value` under `key`, taken out of the list.
const StoredNode* TakeNode(std::list<const StoredNode*>& nodes, IMapLayer& layer, std::string_view key,
                           std::string_view value) {
  const Guid class_id = LayerClassOf(layer);
  const auto found = std::ranges::find_if(nodes, [&](const StoredNode* node) {
    return node->Value(key) == value && Guid::Parse(node->Value(kLayerClassKey)) == class_id;
  });
  if (found == nodes.end()) return nullptr;

  const StoredNode* const node = *found;
  // A node leaves the list once taken, so two layers with the same class and name get different
  // nodes, in stored order.
  nodes.erase(found);
  return node;
}

}  // namespace

std::vector<std::string> NodePairing::PairLoadedLayers(IGroupLayer& group, const StoredNode& node) {
  std::list<const StoredNode*> unpaired;
  for (const StoredNode& child : node.children) unpaired.push_back(&child);

  std::vector<std::string> left_out;
  const std::vector<Ref<IMapLayer>> layers = ChildLayersOf(group);
  for (const Ref<IMapLayer>& layer : layers) {
    // The name goes first, since two layers may show the same data; the URL catches a layer whose
    // name differs from the stored one.
    const StoredNode* partner = TakeNode(unpaired, *layer, kNameKey, LayerNameOf(*layer));
    if (!partner) partner = TakeNode(unpaired, *layer, kUrlProperty, DataUrlOf(layer.get()));
    if (!partner) continue;

    nodes_[IdentityOf(layer.get())] = partner;
    if (const auto inner = layer.As<IGroupLayer>()) {
      std::ranges::move(PairLoadedLayers(*inner, *partner), std::back_inserter(left_out));
    }
  }

  // Only a plain group reports losses, and only when it has fewer layers than nodes: with 3 nodes,
  // 2 layers and 1 unpaired node, that node's name is answered; with 3 layers nothing is.
  if (LayerClassOf(group) == CLSID_GroupLayer && layers.size() < node.children.size()) {
    for (const StoredNode* lost : unpaired) left_out.push_back(lost->Value(kNameKey));
  }
  return left_out;
}

std::vector<std::string> NodePairing::RebuildLayers(IGroupLayer& group, const StoredNode& node) {
  std::vector<std::string> left_out;
  for (const StoredNode& child : node.children) {
    const std::string url = child.Value(kUrlProperty);
    // A node without a URL stands for a plain group.
    const Ref<IMapLayer> layer = url.empty() ? CreateInstance<IMapLayer>(CLSID_GroupLayer) : CreateLayerFor(url).layer;
    if (!layer || group.Add(layer.get()) != S_OK) {
      left_out.push_back(child.Value(kNameKey));
      continue;
    }
    nodes_[IdentityOf(layer.get())] = &child;

    const auto inner = layer.As<IGroupLayer>();
    if (url.empty()) {
      std::ranges::move(RebuildLayers(*inner, child), std::back_inserter(left_out));
    } else if (inner) {
      PairLoadedLayers(*inner, child);  // A network or a file makes its own children.
    }
  }
  return left_out;
}

const StoredNode* NodePairing::NodeOf(IMapLayer* layer) const {
  const auto found = nodes_.find(IdentityOf(layer));
  return found == nodes_.end() ? nullptr : found->second;
}

}  // namespace lumbra
