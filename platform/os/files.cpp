#include "platform/os/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

#include "platform/object/guid.h"
#include "platform/object/text.h"
#include "platform/os/encoding.h"

namespace lumbra {
namespace {

namespace fs = std::filesystem;

class OpenFile {
 public:
  OpenFile(const fs::path& path, int flags) : descriptor_(open(path.c_str(), flags | O_CLOEXEC, 0666)) {}
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() {
    if (descriptor_ >= 0) close(descriptor_);
  }

  /// Hands the bytes over piece by piece, until `take` refuses one.
  bool ReadAll(const std::function<bool(std::string_view)>& take) const {
    for (char buffer[1 << 16];;) {
      const ssize_t size = read(descriptor_, buffer, sizeof buffer);
      if (size == 0) return true;
      if (size < 0 && errno != EINTR) return false;
      if (size > 0 && !take({buffer, static_cast<size_t>(size)})) return false;
    }
  }

  bool WriteAll(std::string_view bytes) const {
    while (!bytes.empty()) {
      const ssize_t size = write(descriptor_, bytes.data(), bytes.size());
      if (size < 0 && errno != EINTR) return false;
      if (size > 0) bytes.remove_prefix(size);
    }
    return true;
  }

  void TakePermissionsOf(const fs::path& other) const {
    if (struct stat status{}; stat(other.c_str(), &status) == 0) fchmod(descriptor_, status.st_mode & 0777);
  }

  bool Sync() const { return fsync(descriptor_) == 0; }

 private:
  int descriptor_;
};

bool ReplaceThroughSibling(const fs::path& file, const std::function<bool(const OpenFile&)>& fill) {
  std::error_code error;
  const fs::path target = fs::weakly_canonical(fs::absolute(file, error), error);
  if (error || !target.has_filename()) return false;

  const fs::path sibling = target.parent_path() / (".new-" + Guid::Create().ToString().substr(1, 13));
  const OpenFile output(sibling, O_WRONLY | O_CREAT | O_EXCL);
  output.TakePermissionsOf(target);
  if (!fill(output) || !output.Sync() || rename(sibling.c_str(), target.c_str()) != 0) {
    unlink(sibling.c_str());
    return false;
  }

  // The new name is durable only once its folder is.
  OpenFile(target.parent_path(), O_RDONLY | O_DIRECTORY).Sync();
  return true;
}

}  // namespace

fs::path NativePath(std::string_view text) { return ReplaceAll(text, "\\", "/"); }

bool IsFile(const fs::path& path) {
  std::error_code ignored;
  return fs::is_regular_file(path, ignored);
}

bool IsFolder(const fs::path& path) {
  std::error_code ignored;
  return fs::is_directory(path, ignored);
}

bool EnsureFolder(const fs::path& folder) {
  std::error_code ignored;
  fs::create_directories(folder, ignored);
  return IsFolder(folder);
}

std::optional<std::string> ReadFile(const fs::path& file) {
  std::string bytes;
  const auto keep = [&](std::string_view piece) {
    bytes += piece;
    return true;
  };
  if (!IsFile(file) || !OpenFile(file, O_RDONLY).ReadAll(keep)) return std::nullopt;
  return bytes;
}

bool ReplaceFile(const fs::path& file, std::string_view bytes) {
  return ReplaceThroughSibling(file, [&](const OpenFile& output) { return output.WriteAll(bytes); });
}

bool ReplaceFileByCopy(const fs::path& file, const fs::path& source) {
  const bool is_protected = access(file.c_str(), W_OK) != 0 && errno != ENOENT;
  if (is_protected || !IsFile(source)) return false;

  return ReplaceThroughSibling(file, [&](const OpenFile& output) {
    if (!IsFile(file)) output.TakePermissionsOf(source);
    return OpenFile(source, O_RDONLY).ReadAll([&](std::string_view piece) { return output.WriteAll(piece); });
  });
}

bool MatchesWildcard(std::string_view name, std::string_view pattern) {
  if (pattern == "*.*") return true;

  // On a mismatch only the latest star needs to take one more character.
  std::optional<std::string_view> after_star;
  std::string_view name_at_star;
  while (!name.empty()) {
    if (pattern.starts_with('*')) {
      pattern.remove_prefix(1);
      after_star = pattern;
      name_at_star = name;
    } else if (pattern.starts_with('?') || EqualsNoCase(pattern.substr(0, 1), name.substr(0, 1))) {
      name.remove_prefix(pattern.starts_with('?') ? FirstCharacterSize(name) : 1);
      pattern.remove_prefix(1);
    } else if (after_star) {
      name_at_star.remove_prefix(FirstCharacterSize(name_at_star));
      name = name_at_star;
      pattern = *after_star;
    } else {
      return false;
    }
  }
  return TrimLeft(pattern, "*").empty();
}

}  // namespace lumbra
