#pragma once

#include <memory>
#include <string>

#include "lumbra/document/interfaces/group_layer.h"
#include "platform/framework/data_center.h"
#include "suite/project/items/data_item.h"

namespace lumbra {

struct StoredNode;

/// A layer of a project and the configuration node that mirrors it.
class ProjectItem {
 public:
  ProjectItem(Ref<IMapLayer> layer, std::string path);
  ~ProjectItem();

  const Ref<IMapLayer>& layer() const { return layer_; }
  const std::string& path() const { return path_; }
  CDcNode& node() { return node_; }

  /// Makes the node and attaches the layer to it. The layer takes the settings of `stored`, when there is one.
  void Bind(CDataCenter& center, const StoredNode* stored, const ProjectItem* network);
  /// Gives the node the type that suits the layer's present data, and mirrors the layer. `network` is the parent of a
  /// layer of a network.
  void Describe(const ProjectItem* network);
  /// Detaches the layer and removes the node.
  void Unbind(CDataCenter& center);

  /// Gives the node a child for each layer number in the data, switched as it is in `stored`.
  void ListSubTypes(CDataCenter& center, const StoredNode* stored);

  /// Brings the node and its sub-types up to date with the layer.
  void Mirror();
  /// Only the switches of the sub-types, which the layer changes without telling anyone.
  void MirrorSubTypes();

  const tagQelDataItem& Record();
  std::string NodeType() const;
  /// Whether the layer names data that cannot be opened; `why` then says why, when that is known.
  bool LacksData(std::string* why = nullptr);

 private:
  CStoredCls* OpenedClass();
  const std::string& WhyDataIsMissing() const;

  Ref<IMapLayer> layer_;
  std::string path_;
  CDcNode node_;
  tagQelDataItem record_;
  std::string why_no_network_;

  // For a layer that does not hand out its own class.
  std::unique_ptr<CStoredCls> own_class_;
  std::string own_class_url_;
  std::string why_no_own_class_;
};

}  // namespace lumbra
