#pragma once

#include <filesystem>
#include <optional>

namespace lumbra {

class CQelProject;

/// Where projects are looked for first, and new ones go: "目录系统" under "$[ConfigRoot]". It may be missing.
std::filesystem::path CatalogueFolder();

// Nothing when the user cancels.
std::optional<std::filesystem::path> AskForProjectToOpen();
std::optional<std::filesystem::path> AskWhereToSave(const CQelProject* project);

/// ".map" exports the map document and ".xml" the tree, in any case; under any other name the project is saved and goes
/// on.
bool SaveOrExport(CQelProject* project, const std::filesystem::path& file);

}  // namespace lumbra
