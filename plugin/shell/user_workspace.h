#pragma once

#include <string>

#include "plugin/shell/typed_props.h"

namespace lumbra {

inline constexpr Guid CLSID_PlugDravel = "AC8E9118-D75B-4C60-93D0-8001B5C70487"_guid;

/// What the plug-in keeps in the desktop's solution.
class CQelPropUserWorkspace final : public CQelPropReference {
 public:
  Guid GetGuid() const override { return CLSID_PlugDravel; }

  /// Relative to "$[ConfigRoot]".
  CQelProp<std::string> last_project{*this, "strLastProject"};
  /// Whether a project was open when the desktop closed.
  CQelProp<int32_t> open_last_project{*this, "bOpenLastProject"};
};

}  // namespace lumbra
