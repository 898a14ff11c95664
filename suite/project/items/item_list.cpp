/*
 * Keeps a flat list of project items, and the data center's nodes behind them, in step with the
 * layer tree. Synchronize walks the tree, reuses the items that stayed in their group, swaps the
 * new list in, binds the new items to nodes and finally puts the nodes in order. Items that leave
 * are unbound, but their paths are remembered in case the layer returns. The methods that change
 * nodes hold an OwnChange, so that IsChanging tells observers whose change they hear.
 */
#include "suite/project/items/item_list.h"

#include <algorithm>

#include "suite/project/items/node_types.h"
#include "suite/project/project_library.h"

namespace lumbra {
namespace {

template <class Items>
int IndexWhere(const Items& items, auto matches) {
  const auto found = std::ranges::find_if(items, [&](const auto& item) { return matches(*item); });
  return found == items.end() ? kNoItem : static_cast<int>(found - items.begin());
}

/// The highest number among the names of the nodes that the layers are paired with.
int64_t HighestStoredNumber(IGroupLayer& root, const NodePairing& stored) {
  int32_t highest = 0;
  for (const Ref<IMapLayer>& layer : AllLayersOf(root)) {
    if (const StoredNode* node = stored.NodeOf(layer.get())) highest = std::max(highest, LeadingInteger(node->name));
  }
  return highest;
}

}  // namespace

ItemList::ItemList(CDataCenter& center, Ref<IGroupLayer> root, bool with_sub_types)
    : center_(center), root_(std::move(root)), with_sub_types_(with_sub_types) {}

// Swapping in an empty list unbinds every item and deletes its node, so the data center must
// outlive the list.
ItemList::~ItemList() { Replace({}); }

// Null for an index outside the list, which lets callers chain it with IndexOf when nothing is
// found.
ProjectItem* ItemList::At(int index) const {
  return index >= 0 && index < std::ssize(items_) ? items_[index].get() : nullptr;
}

int ItemList::IndexOf(std::string_view path) const {
  return IndexWhere(items_, [&](const ProjectItem& item) { return item.path() == path; });
}

int ItemList::IndexOf(IUnknown* layer) const {
  const Ref<IMapLayer> wanted = As<IMapLayer>(layer);
  return IndexWhere(items_, [&](const ProjectItem& item) { return item.layer() == wanted; });
}

Ref<IMapLayer> ItemList::LayerAt(std::string_view path) const {
  if (path == kProjectRootPath) return root_;

  const ProjectItem* const item = At(IndexOf(path));
  return item ? item->layer() : nullptr;
}

void ItemList::Synchronize(const NodePairing& stored) {
  const OwnChange own(*this);
  // Raised before any path is chosen, so that new numbers start above the stored ones. With stored
  // names 3 and 7, the next fresh number is 8.
  last_number_ = std::max(last_number_, HighestStoredNumber(*root_, stored));

  // The list is complete before any node changes, because the nodes' observers may ask about the items.
  Items collected;
  Collect(*root_, kProjectRootPath, stored, collected);
  Replace(collected);

  // Only new items lack an open node. A group comes before its content in the list, so a network's
  // node already has its type when NetworkOf reads it for the layers inside.
  for (const auto& item : collected) {
    if (!item->node().IsOpen()) Bind(*item, stored.NodeOf(item->layer().get()));
  }
  OrderNodes(*root_, kProjectRootPath);
}

void ItemList::Collect(IGroupLayer& group, std::string_view group_path, const NodePairing& stored, Items& collected) {
  for (const Ref<IMapLayer>& layer : ChildLayersOf(group)) {
    const int known = IndexOf(layer.get());
    // A path contains its group's path, so a layer that moved to another group cannot keep its
    // item. One at "/2/5" that now lies in "/3" gets a new item and a new path.
    const bool stayed = known != kNoItem && DcPathGetParent(items_[known]->path()) == group_path;
    const auto item = stayed ? items_[known]
                             : std::make_shared<ProjectItem>(
                                   layer, PathFor(layer.get(), group_path, stored.NodeOf(layer.get()), collected));

    collected.push_back(item);
    if (const auto inner = layer.As<IGroupLayer>()) Collect(*inner, item->path(), stored, collected);
  }
}

/// The path that the layer had, when that is still possible; else one that no item has ever had.
std::string ItemList::PathFor(IMapLayer* layer, std::string_view group_path, const StoredNode* stored,
                              const Items& collected) {
  for (const Departure& departure : departures_) {
    if (departure.layer.Lock().get() == layer && DcPathGetParent(departure.path) == group_path) return departure.path;
  }

  // A stored number is reused unless an item collected earlier has taken that path; zero means
  // that there is none.
  if (const int32_t number = stored ? LeadingInteger(stored->name) : 0; number > 0) {
    const std::string path = DcPathJoin(group_path, std::to_string(number));
    if (IndexWhere(collected, [&](const ProjectItem& item) { return item.path() == path; }) == kNoItem) return path;
  }
  return DcPathJoin(group_path, std::to_string(++last_number_));
}

void ItemList::Forget(int index) {
  // The closing slash keeps "/1" from taking "/10" along, while "/1" itself and "/1/4" still
  // match. The index must be valid, as it is not checked here.
  const std::string subtree = items_[index]->path() + "/";

  Items kept = items_;
  std::erase_if(kept, [&](const auto& item) { return (item->path() + "/").starts_with(subtree); });
  Replace(std::move(kept));
}

void ItemList::Replace(Items items) {
  const OwnChange own(*this);
  std::erase_if(departures_, [](const Departure& departure) { return !departure.layer.Lock(); });

  // The new list is in place before the first old item is unbound, so observers who ask during the
  // removal no longer find it. Items in both lists keep their nodes.
  for (const auto& item : std::exchange(items_, std::move(items))) {
    if (std::ranges::find(items_, item) != items_.end()) continue;

    departures_.push_back({item->layer().get(), item->path()});
    item->Unbind(center_);
  }
}

const ProjectItem* ItemList::NetworkOf(const ProjectItem& item) const {
  const ProjectItem* const parent = At(IndexOf(DcPathGetParent(item.path())));
  return parent && parent->NodeType() == kNetworkNode ? parent : nullptr;
}

void ItemList::Bind(ProjectItem& item, const StoredNode* stored) {
  item.Bind(center_, stored, NetworkOf(item));
  if (with_sub_types_) item.ListSubTypes(center_, stored);
}

void ItemList::FollowNewData(std::string_view path) {
  ProjectItem* const item = At(IndexOf(path));
  if (!item) return;

  const OwnChange own(*this);
  item->Describe(NetworkOf(*item));
  // The node's present sub-types serve as the stored ones, so numbers that were switched off stay
  // off if the new data has them too.
  const StoredNode earlier = StoredNode::Of(item->node());
  if (with_sub_types_) item->ListSubTypes(center_, &earlier);
}

void ItemList::OrderNodes(IGroupLayer& group, std::string_view group_path) {
  CDcNode parent;
  parent.Open(&center_, group_path);

  size_t position = 0;
  for (const Ref<IMapLayer>& layer : ChildLayersOf(group)) {
    ProjectItem* const item = At(IndexOf(layer.get()));
    // Read again for every layer, because a move shifts the siblings behind it. With nodes 3, 5
    // and layers 5, 3, node 5 takes the first place from 3, and the second place then fits without
    // a move.
    const std::vector<CDcNode> siblings = parent.GetChildren();
    if (!item || position >= siblings.size()) continue;

    if (const std::string occupant = siblings[position++].GetPath(); occupant != item->path()) {
      item->node().Rename(">" + occupant);
    }
    if (const auto inner = layer.As<IGroupLayer>()) OrderNodes(*inner, item->path());
  }
}

}  // namespace lumbra
