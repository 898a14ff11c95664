/*
 * The writer keeps a list of entries and writes the whole archive anew from it at each change; the
 * reader unpacks everything when it opens and afterwards copies single files from that folder. In
 * both, an empty path means that nothing is open.
 */
#include "common/utility/zip_archive.h"

#include "common/utility/guid_text.h"
#include "common/utility/paths.h"
#include "platform/os/files.h"
#include "platform/os/site.h"

namespace lumbra {

bool CQelZip::CreateZip(std::string_view archive) {
  entries_.clear();
  archive_ = NativePath(archive);
  if (!WriteZip(archive_, entries_)) archive_.clear();
  return !archive_.empty();
}

bool CQelZip::AddFile(std::string_view file, std::string_view entry_name) {
  if (archive_.empty()) return false;

  entries_.push_back({std::string(entry_name), NativePath(file)});
  if (WriteZip(archive_, entries_)) return true;
  // Taken back, so that the next call does not try the failed file again.
  entries_.pop_back();
  return false;
}

bool CQelUnzip::OpenZip(std::string_view archive) {
  Close();
  unpacked_ = TemporaryFolder() / CTCreateGuidString();
  if (!UnpackZip(NativePath(archive), unpacked_)) Close();
  return !unpacked_.empty();
}

bool CQelUnzip::UnZipFile(std::string_view entry_name, std::string_view target) const {
  // Normalised first, so that "a/../../b" shows as "../b" and is refused, while "a/../b" becomes
  // "b" and is accepted.
  const std::filesystem::path entry = NativePath(entry_name).lexically_normal();
  if (unpacked_.empty() || entry.empty() || entry.is_absolute() || *entry.begin() == "..") return false;
  return IsFile(unpacked_ / entry) && CTCopyPath((unpacked_ / entry).native(), target);
}

void CQelUnzip::Close() {
  // With an error code, a file that cannot be removed does not throw out of the destructor.
  std::error_code ignored;
  if (!unpacked_.empty()) std::filesystem::remove_all(unpacked_, ignored);
  unpacked_.clear();
}

}  // namespace lumbra
