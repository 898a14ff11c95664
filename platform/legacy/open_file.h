#pragma once

#include <memory>

#include "platform/geodb/database.h"
#include "platform/legacy/file_content.h"

namespace lumbra {

/// A point, line or region file while classes are open on it. Its parts are classes of a scratch database, which all
/// that one thread opens on the file share. Edits reach the file with `Commit`, and are otherwise lost with the last
/// class.
///
/// The lines and nodes of a region file are its regions' boundaries and their ends. They cannot be edited, and follow
/// the regions at each commit.
class OpenLegacyFile {
 public:
  /// Null for a file that is missing or damaged.
  static std::shared_ptr<OpenLegacyFile> Open(const std::filesystem::path& file);

  OpenLegacyFile(std::filesystem::path file, LegacyFileType type);

  /// The class of this kind, to be opened again by its database and ID. A `SimpleGeometry` chooses among those of a
  /// region file; other files ignore it. Null when there is none.
  CTableCls* FindClass(int32_t kind, int16_t geometry_type);

  /// Above 0.
  int16_t handle() const { return handle_; }
  bool HasUnsavedChanges() const;
  /// Writes the file if it has changes. They stay unsaved when that fails.
  bool Commit();

 private:
  bool Load(const LegacyContent& content);
  bool TraceBoundaries();
  void NoteFileIsCurrent();

  std::filesystem::path file_;
  LegacyFileType type_;
  int16_t handle_;
  CGDataBase database_;
  std::vector<std::unique_ptr<CTableCls>> parts_;
  CGDataBase boundary_database_;
  std::unique_ptr<CTableCls> lines_;
  std::unique_ptr<CTableCls> nodes_;
  int64_t saved_edits_ = 0;
  std::filesystem::file_time_type written_;
};

/// Whether the file behind a class has edits that `CommitFile` is yet to write. False for a class of a database.
bool HasUnsavedChanges(const CStoredCls* cls);

}  // namespace lumbra
