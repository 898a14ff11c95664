#pragma once

#include <memory>
#include <string_view>

#include "platform/geodb/database.h"

namespace lumbra {

/// Opens a file as a database of the local server, under a new name "QELOTGDB<n>". A missing file is created; an empty
/// path stands for a new file in the temporary folder. With `auto_delete`, the next replay of the pending operations
/// deletes the database and its file, should it not be freed before. Null on failure.
std::unique_ptr<CGDataBase> CTGetOTGDataBase(std::string_view path, bool auto_delete);

/// Takes the database off its server. A file that cannot be deleted yet is left to the pending operations.
bool CTFreeOTGDataBase(std::unique_ptr<CGDataBase> database, bool delete_files);

/// Holds what `CTGetOTGDataBase` gives, and at its end frees it together with its file.
class CQelOTGDataBase {
 public:
  explicit CQelOTGDataBase(std::string_view path = {}, bool auto_delete = true)
      : database_(CTGetOTGDataBase(path, auto_delete)) {}
  ~CQelOTGDataBase() { CTFreeOTGDataBase(std::move(database_), true); }

  CGDataBase* get() const { return database_.get(); }
  CGDataBase* operator->() const { return get(); }
  operator CGDataBase*() const { return get(); }

 private:
  std::unique_ptr<CGDataBase> database_;
};

/// Holds the platform's own temporary database.
class CQelTempGDataBase {
 public:
  CGDataBase* get() const { return database_.get(); }
  CGDataBase* operator->() const { return get(); }
  operator CGDataBase*() const { return get(); }

 private:
  std::unique_ptr<CGDataBase, void (*)(CGDataBase*)> database_{GetTempGDataBase(), FreeTempGDataBase};
};

}  // namespace lumbra
