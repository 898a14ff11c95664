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

}  // namespace

Ref<IHostDocumentRoot> FindOwningDocument(IUnknown* item) { return FindAncestor<IHostDocumentRoot>(item); }

void MakeDocumentRelativePath(IUnknown* item, std::string_view url, std::string* relative) {
  const Ref<IHostDocumentRoot> document = FindOwningDocument(item);
  const std::optional<fs::path> file = FileOfUrl(url);
  if (!document || !file) return;

  std::string document_path;
  document->get_PathName(&document_path);
  const fs::path way = file->lexically_relative(NativePath(document_path).lexically_normal().parent_path());
  if (way.empty()) return;

  const fs::path stored = *way.begin() == ".." ? way : "." / way;
  KeepIfItFits(ReplaceAll(stored.string(), "/", "\\"), relative);
}

void ResolveDocumentRelativePath(IUnknown* item, std::string_view relative, std::string* url) {
  const std::optional<fs::path> stored = FileOfUrl(*url);
  if (relative.empty() || (stored && IsFile(*stored))) return;

  const fs::path folder = NativePath(PropertyOf(item, kDocumentPathProperty).text()).parent_path();
  if (folder.empty()) return;

  std::error_code error;
  const fs::path candidate = fs::absolute(folder / NativePath(relative).relative_path(), error).lexically_normal();
  if (IsFile(candidate)) KeepIfItFits(UrlOfFile(candidate), url);
}

}  // namespace lumbra
