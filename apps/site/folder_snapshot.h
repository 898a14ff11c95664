#pragma once

#include <filesystem>
#include <set>

namespace lumbra {

/// The paths that a folder holds at one moment, so that a run that fails can take away all that it added.
class FolderSnapshot {
 public:
  explicit FolderSnapshot(std::filesystem::path folder);

  /// Removes all that was not there when the snapshot was taken: the folder itself, when it was missing.
  void RemoveWhatIsNew() const;

 private:
  std::filesystem::path folder_;
  bool existed_ = false;
  std::set<std::filesystem::path> paths_;
};

}  // namespace lumbra
