#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace lumbra {

/// A path from text that may use either separator.
std::filesystem::path NativePath(std::string_view text);

// Neither of these throws for a path that cannot be examined.
bool IsFile(const std::filesystem::path& path);
bool IsFolder(const std::filesystem::path& path);

/// Makes the folder and its parents. True when it exists afterwards.
bool EnsureFolder(const std::filesystem::path& folder);

/// All bytes of a regular file.
std::optional<std::string> ReadFile(const std::filesystem::path& file);

/// Gives the file these bytes, whole or not at all, and durably: a sibling is written, synced and renamed. An existing
/// file keeps its permissions, and a symbolic link stays one.
bool ReplaceFile(const std::filesystem::path& file, std::string_view bytes);
/// The same with the bytes of another file, of any size. It refuses a file that may not be written.
bool ReplaceFileByCopy(const std::filesystem::path& file, const std::filesystem::path& source);

/// `*` stands for any text and `?` for one character; case is ignored, and "*.*" matches every name.
bool MatchesWildcard(std::string_view name, std::string_view pattern);

}  // namespace lumbra
