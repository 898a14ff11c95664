#pragma once

#include <filesystem>
#include <span>
#include <vector>

// The project files that the chooser offers, and what the user can do with those of the pool: the "*.xml" files of the
// catalogue folder.

namespace lumbra {

/// The folder in which projects taken away for work in the field are kept. It need not exist.
std::filesystem::path OTGetLocalPath();
std::vector<std::filesystem::path> OfflineTaskFiles();

std::vector<std::filesystem::path> PoolFiles();

/// Copies the files that the user picks over any of the same name. Answers the last copy; empty for none.
std::filesystem::path ImportIntoPool();
/// Asks for a file when there is one to export, and for a folder when there are several.
void ExportFromPool(std::span<const std::filesystem::path> files);
/// Asks first.
void DeleteFromPool(std::span<const std::filesystem::path> files);

}  // namespace lumbra
