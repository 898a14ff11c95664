#pragma once

#include <filesystem>
#include <string_view>

namespace lumbra {

// Two types that no node has as its "CLASS".
inline constexpr std::string_view kRootMenu = "#ROOT";
inline constexpr std::string_view kMultipleSelectionMenu = "#MULTIPLE";

/// Writes the context menu of a type of node, without the services that the site's "MenuSetting.xml" switches off. A
/// file that is replaced keeps its time stamps. False, with the old file untouched, for an unknown type or a failed
/// write.
bool WriteMenuForType(std::string_view node_type, const std::filesystem::path& file);

}  // namespace lumbra
