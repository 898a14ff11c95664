#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The tree of all data that a user can reach: servers with their databases, datasets and classes, and folders with
// their files.

namespace lumbra {

struct DataEntry {
  enum class Kind { kServer, kDatabase, kDataset, kClass, kFolder, kFile };

  bool HasChildren() const { return kind != Kind::kClass && kind != Kind::kFile; }

  Kind kind = Kind::kServer;
  std::string name;
  std::string url;            ///< Never with a login.
  int32_t class_kind = 0;     ///< A `SpaceKind`, for a class.
  int16_t geometry_type = 0;  ///< As in `ClassInfo`.
};

/// The local server first.
std::vector<DataEntry> ServerEntries();
/// The site, the user's home and the root.
std::vector<DataEntry> FolderEntries();

/// Those that have children first, each part by name. It may ask for a server's login. Nothing when the entry does not
/// open; `problem` then says why, unless the user gave up.
std::optional<std::vector<DataEntry>> ChildrenOf(const DataEntry& entry, std::string* problem);

/// What a class is called in a list, such as "线简单要素类".
std::string ClassKindName(int32_t kind, int16_t geometry_type);

/// One kind of data that a user may be asked for; see `BrowseForData`.
struct DataFilter {
  /// At least one: a text without any gives that for all classes and files.
  static std::vector<DataFilter> Parse(std::string_view text);

  /// Whether the user may choose the entry.
  bool Accepts(const DataEntry& entry) const;
  /// That, or whether something to choose may lie below it.
  bool Shows(const DataEntry& entry) const;

  std::string label;
  std::vector<std::string> patterns;
};

}  // namespace lumbra
