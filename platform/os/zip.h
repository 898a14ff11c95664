#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace lumbra {

struct ZipEntry {
  std::string name;  ///< The path inside the archive.
  std::filesystem::path file;
};

/// Replaces `archive`, whole or not at all, by one that holds these files.
bool WriteZip(const std::filesystem::path& archive, const std::vector<ZipEntry>& entries);

inline constexpr uint64_t kDefaultUnpackedLimit = uint64_t{1} << 30;

/// Unpacks `archive` below `folder`. Writes nothing when it is damaged, holds more than `limit` bytes, or names a path
/// outside the folder.
bool UnpackZip(const std::filesystem::path& archive, const std::filesystem::path& folder,
               uint64_t limit = kDefaultUnpackedLimit);

}  // namespace lumbra
