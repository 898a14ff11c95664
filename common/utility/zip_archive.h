#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/os/zip.h"

namespace lumbra {

/// Writes a zip archive of a few files. It is complete on disk after every call that succeeds.
class CQelZip {
 public:
  /// Replaces whatever is at `archive` by an empty archive.
  bool CreateZip(std::string_view archive);
  /// The files added before must still exist.
  bool AddFile(std::string_view file, std::string_view entry_name);

 private:
  std::filesystem::path archive_;
  std::vector<ZipEntry> entries_;
};

/// Reads a zip archive, which it keeps unpacked in the temporary folder while it is open.
class CQelUnzip {
 public:
  CQelUnzip() = default;
  CQelUnzip(const CQelUnzip&) = delete;
  CQelUnzip& operator=(const CQelUnzip&) = delete;
  ~CQelUnzip() { Close(); }

  bool OpenZip(std::string_view archive);
  bool UnZipFile(std::string_view entry_name, std::string_view target) const;

 private:
  void Close();

  std::filesystem::path unpacked_;
};

}  // namespace lumbra
