#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The site's settings: a tree of keys that hold named texts, kept in one file. A key is a path whose steps are
// separated by backslashes. Keys and names match without regard to case; the empty name is a key's default value.

namespace lumbra {

std::optional<std::string> ReadSetting(std::string_view key, std::string_view name);

/// Creates the key when it is missing. Durable when it answers true; a damaged file is left alone.
bool WriteSetting(std::string_view key, std::string_view name, std::string_view value);

/// The names of the keys directly below, in the order of their creation.
std::vector<std::string> SettingSubkeys(std::string_view key);

/// Removes a key with all below it. True also when there was none.
bool RemoveSettingKey(std::string_view key);

}  // namespace lumbra
