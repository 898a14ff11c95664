#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Files and folders named by text, which may use either separator. Nothing here throws.

namespace lumbra {

// White space around the path is ignored, and its last component may hold wildcards.
bool CTIsDirectoryExist(std::string_view path);
bool CTIsFileExist(std::string_view path);

/// Makes every missing folder of the path, whose last component is left out when it names a file.
bool CTPrepareDirectoryForWrite(std::string_view path, bool path_names_file = false);

/// Appends the entries whose whole path matches `pattern`, in the order of their names. Folders count only in a
/// recursive search, each after its content. Links are listed but not entered. True, also for a missing folder.
bool CTSearchDirectoryForFiles(std::string_view folder, std::vector<std::string>* found, std::string_view pattern,
                               bool recursive);
/// The files among those entries.
std::vector<std::filesystem::path> FindFiles(const std::filesystem::path& folder, std::string_view pattern,
                                             bool recursive);

/// Copies a file, or a folder with all in it, over whatever is there. A file that cannot be copied is tried again for
/// two seconds. A path is its own copy; a folder cannot be copied into itself.
bool CTCopyPath(std::string_view source, std::string_view target);

/// Not empty, and free of / : * ? " < > |. For names that users type; no full path of this system passes.
bool CTIsPathValid(std::string_view path);
/// The same, free of backslashes, and neither "." nor "..", which name folders.
bool CTIsFileNameValid(std::string_view name);

/// The first path at which nothing exists: "a.txt", then "a (2).txt", "a (3).txt". Empty for an empty path.
std::string CTGetUniqueFileName(std::string_view path);
bool CTGetUniqueFileName(std::string_view path, std::string* unique);

}  // namespace lumbra
