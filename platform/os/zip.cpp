/*
 * Writes and unpacks archives with libzip, going through memory in both directions. `WriteZip`
 * lets libzip build the archive in a buffer, reads the bytes back and replaces the target in one
 * step. `UnpackZip` reads and checks every entry before it writes the first file, so a bad entry
 * at the end still leaves the folder untouched. The price is that the whole content is held in
 * memory, which `limit` bounds when unpacking.
 */
#include "platform/os/zip.h"

#include <zip.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "platform/os/files.h"

namespace lumbra {
namespace {

namespace fs = std::filesystem;

using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;

// `zip_discard` frees an archive without writing changes, which suits archives that are only read
// and those given up halfway.
Archive OpenArchive(const fs::path& file, int flags) { return {zip_open(file.c_str(), flags, nullptr), zip_discard}; }

bool AddFile(zip_t* archive, const ZipEntry& entry) {
  zip_source_t* const source = IsFile(entry.file) ? zip_source_file(archive, entry.file.c_str(), 0, 0) : nullptr;
  if (source && zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8) >= 0) return true;
  // libzip takes over the source only when adding succeeds; until then it belongs to this
  // function. Freeing null does nothing.
  zip_source_free(source);
  return false;
}

/// The bytes of an archive of these entries.
std::optional<std::string> ZipInMemory(const std::vector<ZipEntry>& entries) {
  using Source = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;
  const Source buffer(zip_source_buffer_create(nullptr, 0, 0, nullptr), zip_source_free);
  if (!buffer) return std::nullopt;

  zip_source_keep(buffer.get());  // The archive releases it on closing, and it holds what the archive wrote.
  Archive zip(zip_open_from_source(buffer.get(), ZIP_TRUNCATE, nullptr), zip_discard);
  if (!zip) {
    // A failed open does not take the reference added above, so it is given back here. `buffer`
    // gives back its own.
    zip_source_free(buffer.get());
    return std::nullopt;
  }
  const auto add = [&](const ZipEntry& entry) { return AddFile(zip.get(), entry); };
  // The entries' files are read only on closing, so one that has become unreadable shows up here.
  // After a failure the archive is still open, and `zip` discards it.
  if (!std::ranges::all_of(entries, add) || zip_close(zip.get()) != 0) return std::nullopt;
  (void)zip.release();  // Closing freed it.

  zip_stat_t written;
  if (zip_source_stat(buffer.get(), &written) != 0 || zip_source_open(buffer.get()) != 0) return std::nullopt;
  std::string bytes(written.size, '\0');
  size_t filled = 0;
  // A read may deliver less than was asked for. A stream that ends early leaves `filled` short,
  // which is refused below.
  while (filled < bytes.size()) {
    const zip_int64_t read = zip_source_read(buffer.get(), bytes.data() + filled, bytes.size() - filled);
    if (read <= 0) break;
    filled += read;
  }
  zip_source_close(buffer.get());
  if (filled != bytes.size()) return std::nullopt;
  return bytes;
}

// Refuses a ".." step anywhere, so "a/../b" fails although it would end up inside. An absolute
// name must be refused too, because `folder / name` would drop the folder.
bool StaysInside(const fs::path& name) {
  return !name.empty() && name.is_relative() &&
         std::ranges::none_of(name, [](const fs::path& step) { return step == ".."; });
}

/// Counts what really comes out, since the size that an entry states may be a lie.
std::optional<std::string> ReadEntry(zip_t* archive, zip_uint64_t index, uint64_t limit) {
  const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> entry(zip_fopen_index(archive, index, 0), zip_fclose);
  if (!entry) return std::nullopt;

  std::string bytes;
  // Only a read that returns 0 ends in success. With a limit of 10, an entry of 10 bytes gets one
  // more read and is returned, while one of 11 leaves the loop and fails. The excess held is at
  // most one buffer.
  for (char buffer[1 << 16]; bytes.size() <= limit;) {
    const zip_int64_t size = zip_fread(entry.get(), buffer, sizeof buffer);
    if (size < 0) break;
    if (size == 0) return bytes;
    bytes.append(buffer, size);
  }
  return std::nullopt;
}

}  // namespace

bool WriteZip(const fs::path& archive, const std::vector<ZipEntry>& entries) {
  // libzip would delete an archive without entries. Such an archive is only its closing record.
  if (entries.empty()) return ReplaceFile(archive, "PK\5\6" + std::string(18, '\0'));

  // Built in memory, so that the file is replaced the way every other file is.
  const std::optional<std::string> bytes = ZipInMemory(entries);
  return bytes && ReplaceFile(archive, *bytes);
}

bool UnpackZip(const fs::path& archive, const fs::path& folder, uint64_t limit) {
  const Archive zip = OpenArchive(archive, ZIP_RDONLY);
  if (!zip) return false;

  std::vector<std::pair<fs::path, std::string>> files;
  for (zip_int64_t index = 0, count = zip_get_num_entries(zip.get(), 0); index < count; ++index) {
    const char* const stored_name = zip_get_name(zip.get(), index, 0);
    const fs::path name = NativePath(stored_name ? stored_name : "");
    std::optional<std::string> bytes = StaysInside(name) ? ReadEntry(zip.get(), index, limit) : std::nullopt;
    if (!bytes) return false;

    // The limit is shared by all entries: of 100, entries of 60 and 40 leave 0, and one more byte
    // fails. It cannot wrap around, since `ReadEntry` returns no more than it was allowed.
    limit -= bytes->size();
    // An entry for a folder ends in a slash and has no file name. It is read and counted but not
    // written; folders arise from the files in them.
    if (name.has_filename()) files.emplace_back(folder / name, std::move(*bytes));
  }
  return std::ranges::all_of(files, [](const auto& file) {
    return EnsureFolder(file.first.parent_path()) && ReplaceFile(file.first, file.second);
  });
}

}  // namespace lumbra
