#include "platform/geodb/servers/file_url.h"

#include "platform/object/text.h"
#include "platform/os/files.h"

namespace lumbra {
namespace {

constexpr std::string_view kFileScheme = "file:///";

}  // namespace

std::optional<std::filesystem::path> FileOfUrl(std::string_view url) {
  if (url.size() <= kFileScheme.size() || !StartsWithNoCase(url, kFileScheme)) return std::nullopt;
  return ("/" / NativePath(url.substr(kFileScheme.size())).relative_path()).lexically_normal();
}

std::string UrlOfFile(const std::filesystem::path& file) {
  return std::string(kFileScheme) + file.relative_path().string();
}

}  // namespace lumbra
