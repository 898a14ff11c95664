/*
 * Lists a folder's paths at construction and later deletes those not on the list, leaving changes
 * inside older files as they are.
 */
#include "apps/site/folder_snapshot.h"

#include <vector>

namespace lumbra {
namespace {

namespace fs = std::filesystem;

/// Calls `visit` for each path below the folder, and goes into a folder only when `visit` answers true.
template <class Visitor>
void Walk(const fs::path& folder, Visitor visit) {
  std::error_code unreadable;
  for (fs::recursive_directory_iterator it(folder, unreadable), end; !unreadable && it != end;
       it.increment(unreadable)) {
    if (!visit(it->path())) it.disable_recursion_pending();
  }
}

}  // namespace

FolderSnapshot::FolderSnapshot(fs::path folder) : folder_(std::move(folder)) {
  std::error_code unknown;
  // A folder whose state cannot be read counts as present, so it is not removed whole.
  existed_ = fs::exists(folder_, unknown) || unknown;
  Walk(folder_, [this](const fs::path& path) { return paths_.insert(path).second; });
}

void FolderSnapshot::RemoveWhatIsNew() const {
  std::error_code ignored;
  if (!existed_) {
    fs::remove_all(folder_, ignored);
    return;
  }
  std::vector<fs::path> added;
  Walk(folder_, [&](const fs::path& path) {
    if (paths_.contains(path)) return true;
    // An added folder is noted but not entered, since remove_all takes its contents, and removal
    // waits until the walk is over.
    added.push_back(path);
    return false;
  });
  for (const fs::path& path : added) fs::remove_all(path, ignored);
}

}  // namespace lumbra
