/*
 * Converts between a data file's URL and its path relative to the document. Making the path asks
 * the owning document for its location, while resolving it reads the location from a property of
 * the item. Both write their result as the last step, so an early return leaves the caller's text
 * alone.
 */
#include "lumbra/document/layer/data_source_path.h"

#include <optional>

#include "lumbra/document/tree/property_names.h"
#include "platform/geodb/servers/file_url.h"
#include "platform/object/text.h"
#include "platform/os/encoding.h"
#include "platform/os/files.h"

namespace lumbra {
namespace {

namespace fs = std::filesystem;

constexpr size_t kLongestStoredPath = 259;

void KeepIfItFits(std::string text, std::string* field) {
  if (GbkSize(text) <= kLongestStoredPath) *field = std::move(text);
}

/// What a stored relative path names from a document's folder. Each "../" climbs a folder while the folder has one
/// to climb to, as a document's drive stops it; none when nothing is left to name a file in.
std::optional<std::string> CandidateOf(std::string folder, std::string relative) {
  // Dropping only the dot keeps the slash that joins the parts: "./data/a.wl" in "C:/maps" gives
  // "C:/maps/data/a.wl".
  if (relative.starts_with("./")) return folder + relative.substr(1);
  while (relative.starts_with("../") && folder.find('/') != folder.npos) {
    folder.resize(folder.rfind('/'));
    relative.erase(0, 3);
  }
  // From "C:/maps", "../a.wl" climbs to "C:", which has no slash left, so there is no candidate.
  if (folder.find('/') == folder.npos) return std::nullopt;
  return folder + "/" + relative;
}

}  // namespace

Ref<IHostDocumentRoot> FindOwningDocument(IUnknown* item) { return FindAncestor<IHostDocumentRoot>(item); }

void MakeDocumentRelativePath(IUnknown* item, std::string_view url, std::string* relative) {
  const Ref<IHostDocumentRoot> document = FindOwningDocument(item);
  const std::optional<fs::path> file = FileOfUrl(url);
  if (!document || !file) return;

  std::string document_path;
  document->get_PathName(&document_path);
  const fs::path way = file->lexically_relative(NativePath(document_path).lexically_normal().parent_path());
  // The way is empty when the two paths have no common root, for instance on different drives.
  if (way.empty()) return;

  // A path that does not climb gets a leading "./", the form that CandidateOf tests for first.
  const fs::path stored = *way.begin() == ".." ? way : "." / way;
  KeepIfItFits(ReplaceAll(stored.string(), "/", "\\"), relative);
}

void ResolveDocumentRelativePath(IUnknown* item, std::string_view relative, std::string* url) {
  const std::optional<fs::path> stored = FileOfUrl(*url);
  // The stored URL wins as long as its file exists; the relative path is only a fallback.
  if (relative.empty() || (stored && IsFile(*stored))) return;

  const std::string document = NativePath(PropertyOf(item, kDocumentPathProperty).text()).string();
  const size_t end_of_folder = document.rfind('/');
  if (end_of_folder == document.npos) return;

  const std::optional<std::string> candidate =
      CandidateOf(document.substr(0, end_of_folder), NativePath(relative).string());
  if (candidate && IsFile(*candidate)) KeepIfItFits(UrlOfFile(*candidate), url);
}

}  // namespace lumbra
