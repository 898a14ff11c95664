#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace lumbra {

/// The file that a "file:///" URL names. Three slashes or four, the path starts at the root.
std::optional<std::filesystem::path> FileOfUrl(std::string_view url);

/// For an absolute path.
std::string UrlOfFile(const std::filesystem::path& file);

}  // namespace lumbra
