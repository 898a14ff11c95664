#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

// Where templates lie.

namespace lumbra {

enum class TemplateKind { kProject, kData };

/// The folders that hold the templates of a kind: the installation's, then the configuration's. They exist.
std::vector<std::filesystem::path> TemplateRoots(TemplateKind kind);
bool IsTemplateRoot(const std::filesystem::path& folder);

/// The files in and below a folder that may be descriptions.
std::vector<std::filesystem::path> FindDescriptions(const std::filesystem::path& folder);

}  // namespace lumbra
