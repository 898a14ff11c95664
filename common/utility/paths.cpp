#include "common/utility/paths.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/object/text.h"
#include "platform/os/files.h"

namespace lumbra {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto kCopyPatience = 2s;
constexpr auto kCopyPause = 10ms;

fs::path WithoutTrailingSeparator(std::string_view text) {
  const fs::path path = NativePath(text);
  return path.has_filename() ? path : path.parent_path();
}

fs::file_status StatusWithoutFollowing(const fs::path& path) {
  std::error_code ignored;
  return fs::symlink_status(path, ignored);
}

/// Nothing when the folder cannot be read.
std::optional<std::vector<fs::path>> EntriesOf(const fs::path& folder) {
  std::vector<fs::path> entries;
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    entries.push_back(entry->path());
  }
  if (error) return std::nullopt;
  std::ranges::sort(entries);
  return entries;
}

bool FindsAny(std::string_view text, bool (*is_wanted)(const fs::path&)) {
  const fs::path path = WithoutTrailingSeparator(Trim(text));
  if (is_wanted(path)) return true;

  const std::string pattern = path.filename();
  if (pattern.find_first_of("*?") == pattern.npos) return false;
  const auto entries = EntriesOf(path.has_parent_path() ? path.parent_path() : ".");
  return entries && std::ranges::any_of(*entries, [&](const fs::path& entry) {
           return MatchesWildcard(entry.filename().native(), pattern) && is_wanted(entry);
         });
}

void Search(const fs::path& folder, std::string_view pattern, bool recursive, std::vector<std::string>* found) {
  for (const fs::path& entry : EntriesOf(folder).value_or(std::vector<fs::path>{})) {
    if (IsFolder(entry) && !recursive) continue;
    if (fs::is_directory(StatusWithoutFollowing(entry))) Search(entry, pattern, recursive, found);
    if (MatchesWildcard(entry.native(), pattern)) found->push_back(entry);
  }
}

bool IsSameEntry(const fs::path& a, const fs::path& b) {
  std::error_code ignored;
  return fs::equivalent(a, b, ignored);
}

bool LiesWithin(const fs::path& path, const fs::path& folder) {
  std::error_code ignored;
  fs::path step = fs::weakly_canonical(fs::absolute(path, ignored), ignored);
  while (!IsSameEntry(step, folder)) {
    if (!step.has_relative_path()) return false;
    step = step.parent_path();
  }
  return true;
}

bool CopyFile(const fs::path& source, const fs::path& target) {
  // A folder that could not be made may still appear while the copy is retried, as another process makes it.
  if (target.has_parent_path()) EnsureFolder(target.parent_path());

  const auto deadline = std::chrono::steady_clock::now() + kCopyPatience;
  do {
    if (ReplaceFileByCopy(target, source)) return true;
    std::this_thread::sleep_for(kCopyPause);
  } while (std::chrono::steady_clock::now() < deadline);
  return false;
}

/// A link to a folder is copied as a link, since it may lead back to where the copy started.
bool CopyFolderLink(const fs::path& source, const fs::path& target) {
  std::error_code error;
  if (fs::is_symlink(StatusWithoutFollowing(target))) fs::remove(target, error);
  fs::copy_symlink(source, target, error);
  return !error;
}

bool Copy(const fs::path& source, const fs::path& target) {
  if (IsSameEntry(source, target)) return true;
  if (!IsFolder(source)) return IsFile(source) && CopyFile(source, target);

  const auto entries = EntriesOf(source);
  if (!entries || LiesWithin(target, source) || !EnsureFolder(target)) return false;

  bool all_copied = true;
  for (const fs::path& entry : *entries) {
    const bool is_folder_link = fs::is_symlink(StatusWithoutFollowing(entry)) && IsFolder(entry);
    all_copied &= (is_folder_link ? CopyFolderLink : Copy)(entry, target / entry.filename());
  }
  return all_copied;
}

/// The name with the number between its brackets at open and close counted on; none when they hold no number.
std::optional<std::string> CountedOn(const std::string& name, size_t open, size_t close) {
  if (open == name.npos || close == name.npos || open >= close) return std::nullopt;
  const std::string digits = name.substr(open + 1, close - open - 1);
  const std::optional<int64_t> number = ParseInteger(digits);
  if (digits.find_first_not_of("0123456789") != digits.npos || !number || *number >= INT32_MAX) return std::nullopt;
  return fmt::format("{}{}{}", name.substr(0, open + 1), *number + 1, name.substr(close));
}

/// Counts on the number in the name's last brackets, or starts one before the extension.
std::string NextName(const fs::path& file_name) {
  const std::string& name = file_name.native();
  const size_t open = name.rfind('(');
  const size_t close = name.rfind(')');
  if (auto next = CountedOn(name, open, close)) return *next;

  const size_t extension = std::min(name.rfind('.'), name.size());
  if (open != name.npos && close != name.npos) {
    // Brackets without a number: the last number in brackets before the extension counts on, so that a (2).t(x,
    // which a.t(x became, goes on as a (3).t(x.
    for (size_t end = name.rfind(')', extension); end != name.npos && end > 0; end = name.rfind(')', end - 1)) {
      if (auto next = CountedOn(name, name.rfind('(', end), end)) return *next;
    }
  }
  return fmt::format("{} (2){}", name.substr(0, extension), name.substr(extension));
}

}  // namespace

bool CTIsDirectoryExist(std::string_view path) { return FindsAny(path, IsFolder); }

bool CTIsFileExist(std::string_view path) { return FindsAny(path, IsFile); }

bool CTPrepareDirectoryForWrite(std::string_view path, bool path_names_file) {
  if (path.empty()) return false;
  const fs::path folder = path_names_file ? NativePath(path).parent_path() : NativePath(path);
  return folder.empty() || EnsureFolder(folder);
}

bool CTSearchDirectoryForFiles(std::string_view folder, std::vector<std::string>* found, std::string_view pattern,
                               bool recursive) {
  Search(WithoutTrailingSeparator(folder), pattern, recursive, found);
  return true;
}

std::vector<fs::path> FindFiles(const fs::path& folder, std::string_view pattern, bool recursive) {
  std::vector<std::string> entries;
  Search(folder, pattern, recursive, &entries);
  std::erase_if(entries, [](const std::string& entry) { return !IsFile(entry); });
  return {entries.begin(), entries.end()};
}

bool CTCopyPath(std::string_view source, std::string_view target) {
  return !target.empty() && Copy(WithoutTrailingSeparator(source), WithoutTrailingSeparator(target));
}

bool CTIsPathValid(std::string_view path) { return !path.empty() && path.find_first_of("/:*?\"<>|") == path.npos; }

bool CTIsFileNameValid(std::string_view name) {
  return CTIsPathValid(name) && !Contains(name, "\\") && name != "." && name != "..";
}

std::string CTGetUniqueFileName(std::string_view path) {
  fs::path candidate = WithoutTrailingSeparator(path);
  while (fs::exists(StatusWithoutFollowing(candidate))) candidate.replace_filename(NextName(candidate.filename()));
  return candidate;
}

bool CTGetUniqueFileName(std::string_view path, std::string* unique) {
  if (path.empty()) return false;
  *unique = CTGetUniqueFileName(path);
  return true;
}

}  // namespace lumbra
