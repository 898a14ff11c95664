/*
 * Builds the tree of servers, databases, datasets, classes, folders and files one level at a time,
 * and decides which entries a filter shows or accepts. ServerEntries and FolderEntries give the
 * roots; ChildrenOf expands one entry, from the disk for a folder and from a server otherwise, and
 * sorts the result. No state is kept between calls: an entry's URL says where it lies, so
 * expanding a server, database or dataset gets the login and connects anew. DataFilter::Parse
 * turns the filter text into patterns, which Matches tests against an entry according to its kind.
 */
#include "suite/shell/data/data_catalogue.h"

#include <fmt/format.h>
#include <fnmatch.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/geodb/servers/file_url.h"
#include "platform/geodb/servers/logins.h"
#include "platform/geodb/servers/url.h"
#include "platform/object/text.h"
#include "platform/os/files.h"
#include "platform/os/site.h"

namespace lumbra {
namespace {

using Kind = DataEntry::Kind;
using Entries = std::vector<DataEntry>;

constexpr std::string_view kEverything = "*.*";
constexpr std::string_view kDatabaseWord = "gdb";

// Searched from the front by ClassKindName; a kind that is absent here gets an empty name.
constexpr std::pair<int32_t, std::string_view> kKindNames[] = {{SpaceKind::kFeatureDataset, "要素数据集"},
                                                               {SpaceKind::kFeatureClass, "要素类"},
                                                               {SpaceKind::kObjectClass, "对象类"},
                                                               {SpaceKind::kAnnotationClass, "注记类"},
                                                               {SpaceKind::kRelationClass, "关系类"},
                                                               {SpaceKind::kDynamicClass, "动态类"},
                                                               {SpaceKind::kDressClass, "修饰类"},
                                                               {SpaceKind::kNetwork, "几何网络"},
                                                               {SpaceKind::kRasterCatalog, "栅格目录"},
                                                               {SpaceKind::kRasterDataset, "栅格数据集"},
                                                               {SpaceKind::kSimpleFeatureClass, "简单要素类"},
                                                               {SpaceKind::kMapSet, "地图集"},
                                                               {SpaceKind::kCadClass, "CAD 类"}};

DataEntry FileEntry(const std::filesystem::path& path, std::string name) {
  return {IsFolder(path) ? Kind::kFolder : Kind::kFile, std::move(name), UrlOfFile(path)};
}

// The constructor and increment both report through `error` and leave the iterator at the end when
// they fail, so one check after the loop covers both. A failure halfway drops the files already
// gathered.
std::optional<Entries> FilesIn(const std::filesystem::path& folder, std::string* problem) {
  Entries files;
  std::error_code error;
  for (std::filesystem::directory_iterator file(folder, error); file != end(file); file.increment(error)) {
    const std::string name = file->path().filename().string();
    if (!name.starts_with('.')) files.push_back(FileEntry(file->path(), name));
  }
  if (!error) return files;

  *problem = fmt::format("无法读取文件夹 {}。", folder.string());
  return std::nullopt;
}

Entries DatabasesOf(const CGDBServer& server) {
  Entries databases;
  for (const DatabaseInfo& info : server.GetDBList()) {
    const tagGDBPathInfo path{.server = server.GetSvrName(), .database = info.name};
    databases.push_back({Kind::kDatabase, info.name, CURL2GDBObj::GDBPath2URL(path)});
  }
  return databases;
}

/// What lies directly in the database, or in the path's dataset.
Entries ClassesOf(const CGDataBase& database, const tagGDBPathInfo& parent) {
  const std::string& dataset = parent.dataset;
  Entries entries;
  for (const ClassInfo& info : database.xcls_GetList()) {
    // Keeps to one level: with no dataset in the path, the classes of a dataset are passed over
    // here and turn up when that dataset is expanded.
    if (database.fds_GetName(info.dataset_id) != dataset || TypeWordOf(info.kind).empty()) continue;

    const bool is_dataset = info.kind == SpaceKind::kFeatureDataset;
    // A dataset's URL carries its name in the dataset part, so that expanding it comes back to
    // this function with `parent.dataset` filled in.
    tagGDBPathInfo path = parent;
    if (is_dataset) path.dataset = info.name;
    if (!is_dataset) path.classes = {{info.kind, info.name}};
    entries.push_back({is_dataset ? Kind::kDataset : Kind::kClass, info.name, CURL2GDBObj::GDBPath2URL(path), info.kind,
                       info.geometry_type});
  }
  return entries;
}

// The depth of the URL picks the answer: databases when it names just a server, classes when it
// names a database too. Giving up the login leaves `problem` untouched, which is how a caller
// tells that from a failure.
std::optional<Entries> DataIn(std::string_view url, std::string* problem) {
  tagGDBPathInfo path;
  Credential login;
  CURL2GDBObj::URL2GDBPath(url, &path);
  if (GetLoginInfo(path.server, &login) == LoginAnswer::kGiveUp) return std::nullopt;

  // The database is declared inside the server's scope, so it is destroyed before the server on
  // which it was opened.
  if (CGDBServer server; server.Connect(path.server, login.user, login.password)) {
    if (path.database.empty()) return DatabasesOf(server);
    if (CGDataBase database; database.Open(&server, path.database)) return ClassesOf(database, path);
  }
  *problem = fmt::format("无法打开 {}\n{}", url, LastGeodbError().reason);
  return std::nullopt;
}

// A dot is enough, so a plain file name such as "a.txt" counts as a file pattern, while "gdb" does
// not.
bool IsWildcard(std::string_view pattern) { return pattern.find_first_of("*?.") != pattern.npos; }

// Servers and folders match no pattern: they can be opened but not chosen. "*.*" accepts classes
// but not databases, which need the word "gdb".
bool Matches(const std::string& pattern, const DataEntry& entry) {
  switch (entry.kind) {
    case Kind::kDatabase:
      return EqualsNoCase(pattern, kDatabaseWord);
    case Kind::kDataset:
      return KindOfTypeWord(pattern) == entry.class_kind;
    case Kind::kClass:
      return KindOfTypeWord(pattern) == entry.class_kind || pattern == kEverything;
    case Kind::kFile:
      return IsWildcard(pattern) && fnmatch(pattern.c_str(), entry.name.c_str(), FNM_CASEFOLD) == 0;
    default:
      return false;
  }
}

}  // namespace

Entries ServerEntries() {
  Entries servers;
  for (const std::string& name : ServerNames()) {
    servers.push_back({Kind::kServer, name, CURL2GDBObj::GDBPath2URL({.server = name})});
  }
  return servers;
}

Entries FolderEntries() {
  Entries folders{FileEntry(SiteFolder(), "站点文件夹")};
  // HOME may be unset or name no folder; the list then has two entries instead of three.
  if (const char* const home = std::getenv("HOME"); home && IsFolder(home))
    folders.push_back(FileEntry(home, "主文件夹"));
  folders.push_back(FileEntry("/", "文件系统"));
  return folders;
}

std::optional<Entries> ChildrenOf(const DataEntry& entry, std::string* problem) {
  if (!entry.HasChildren()) return Entries();

  std::optional<Entries> children =
      entry.kind == Kind::kFolder ? FilesIn(FileOfUrl(entry.url).value_or("/"), problem) : DataIn(entry.url, problem);
  if (!children) return std::nullopt;

  // The partition must follow the sort and be stable, or the order by name is lost within the two
  // parts. Files "a" and "b" and folder "C" sort to a, b, C and end as C, a, b.
  std::ranges::sort(*children, LessNoCase(), &DataEntry::name);
  std::ranges::stable_partition(*children, &DataEntry::HasChildren);
  return children;
}

std::string ClassKindName(int32_t kind, int16_t geometry_type) {
  // Simple geometry types are 1 to 3, and those of feature classes 4 to 6.
  constexpr std::string_view kGeometries[] = {"", "点", "线", "区", "点", "线", "区"};
  const bool has_features = kind == SpaceKind::kSimpleFeatureClass || kind == SpaceKind::kFeatureClass;
  // Index 0 is the empty prefix, used for other kinds and for types out of range. A feature class
  // of type 6 becomes "区要素类", one of type 7 just "要素类".
  const bool has_geometry = has_features && geometry_type > 0 && geometry_type < std::ssize(kGeometries);

  const auto* const named = std::ranges::find(kKindNames, kind, [](const auto& entry) { return entry.first; });
  if (named == std::end(kKindNames)) return {};
  return fmt::format("{}{}", kGeometries[has_geometry ? geometry_type : 0], named->second);
}

std::vector<DataFilter> DataFilter::Parse(std::string_view text) {
  const std::vector<std::string> parts = Split(text, '|');
  std::vector<DataFilter> filters;
  // Takes label and patterns in pairs, and ends at an empty pattern part or where no pair is left.
  // "A|*.txt|B|gdb;ds||" gives A with "*.txt" and B with "gdb" and "ds".
  for (size_t at = 0; at + 1 < parts.size() && !parts[at + 1].empty(); at += 2) {
    filters.push_back({parts[at], Split(parts[at + 1], ';')});
  }
  if (filters.empty()) filters.push_back({"所有类型", {std::string(kEverything)}});
  return filters;
}

bool DataFilter::Accepts(const DataEntry& entry) const {
  return std::ranges::any_of(patterns, [&](const std::string& pattern) { return Matches(pattern, entry); });
}

bool DataFilter::Shows(const DataEntry& entry) const {
  // Folders lead to files alone, so they need a wildcard; servers, databases and datasets need a
  // type word or "*.*". With "*.txt" folders show and servers do not; with "gdb" it is the
  // reverse.
  const auto leads_to_it = [&](const std::string& pattern) {
    if (entry.kind == Kind::kFolder) return IsWildcard(pattern);
    // No database lies below a dataset, so "gdb" is no reason to open one.
    if (entry.kind == Kind::kDataset && EqualsNoCase(pattern, kDatabaseWord)) return false;
    return pattern == kEverything || !IsWildcard(pattern);
  };
  return Accepts(entry) || (entry.HasChildren() && std::ranges::any_of(patterns, leads_to_it));
}

}  // namespace lumbra
