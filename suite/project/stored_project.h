#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/framework/data_center.h"
#include "platform/geometry/rect.h"

namespace lumbra {

/// A configuration node as a file holds it.
struct StoredNode {
  /// The node and all below it.
  static StoredNode Of(const CDcNode& node);

  /// Empty for a missing key.
  std::string Value(std::string_view key) const;

  std::string name;  ///< The last step of its path.
  CDcNode::Values values;
  std::vector<StoredNode> children;
};

/// What a project keeps beside its map document; see "docs/formats/project.md".
struct StoredProject {
  /// Nothing for text that is no project, or one of a later version.
  static std::optional<StoredProject> FromXml(std::string_view bytes);
  std::string ToXml() const;

  std::string main_storage;
  std::optional<D_RECT> recent_range;
  StoredNode root;
};

}  // namespace lumbra
