#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace lumbra {

/// An entry of a context menu: a command, a submenu with `entries`, or, with neither, a separator.
struct MenuEntry {
  std::string_view name;
  std::string_view command;              ///< The group and label of an entry of the plug-in's command library.
  std::optional<std::string_view> icon;  ///< Empty text for an empty icon element.
  std::vector<MenuEntry> entries;
};

struct ContextMenu {
  std::vector<std::string_view> node_types;
  std::string_view title;
  std::vector<MenuEntry> entries;
  std::string_view created = "20090427 140544";
};

inline constexpr std::string_view kServiceSubmenu = "添加服务图层...";

/// Null for a type that has none. Ignores case.
const ContextMenu* ContextMenuOf(std::string_view node_type);

/// Every context menu that the plug-in writes.
std::span<const ContextMenu> ContextMenus();

}  // namespace lumbra
