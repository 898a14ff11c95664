#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/object/weak_ref.h"
#include "suite/project/items/project_item.h"
#include "suite/project/items/stored_layers.h"

namespace lumbra {

/// The items of a project in drawing order. The layer tree leads, and the items and their nodes follow it.
class ItemList {
 public:
  /// While one lives, the changes that layers and nodes announce are the project's own, and need no answer.
  class [[nodiscard]] OwnChange {
   public:
    explicit OwnChange(ItemList& items) : items_(items) { ++items_.own_changes_; }
    OwnChange(const OwnChange&) = delete;
    OwnChange& operator=(const OwnChange&) = delete;
    ~OwnChange() { --items_.own_changes_; }

   private:
    ItemList& items_;
  };

  ItemList(CDataCenter& center, Ref<IGroupLayer> root, bool with_sub_types);
  ~ItemList();

  bool IsChanging() const { return own_changes_ > 0; }

  const std::vector<std::shared_ptr<ProjectItem>>& all() const { return items_; }
  ProjectItem* At(int index) const;
  int IndexOf(std::string_view path) const;
  int IndexOf(IUnknown* layer) const;

  /// The root group for "/"; null for a path that no item has.
  Ref<IMapLayer> LayerAt(std::string_view path) const;

  /// Brings items and nodes in line with the layer tree. New items take the settings of their `stored` nodes.
  void Synchronize(const NodePairing& stored = {});

  /// The item's layer was pointed at other data, which may be of another type and have other sub-types.
  void FollowNewData(std::string_view path);

  /// Drops the items of a layer that is about to leave its group.
  void Forget(int index);

 private:
  struct Departure {
    WeakRef<IMapLayer> layer;
    std::string path;
  };
  using Items = std::vector<std::shared_ptr<ProjectItem>>;

  void Collect(IGroupLayer& group, std::string_view group_path, const NodePairing& stored, Items& collected);
  std::string PathFor(IMapLayer* layer, std::string_view group_path, const StoredNode* stored, const Items& collected);
  void Replace(Items items);
  /// The item's parent, when that is a network; null otherwise.
  const ProjectItem* NetworkOf(const ProjectItem& item) const;
  void Bind(ProjectItem& item, const StoredNode* stored);
  void OrderNodes(IGroupLayer& group, std::string_view group_path);

  CDataCenter& center_;
  Ref<IGroupLayer> root_;
  bool with_sub_types_;
  Items items_;

  /// A move within a group is announced as a removal and an insertion. The item gets its path back.
  std::vector<Departure> departures_;
  int64_t last_number_ = 0;
  int own_changes_ = 0;
};

}  // namespace lumbra
