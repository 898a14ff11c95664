/*
 * Opening attaches a file that exists, or installs a new one, under a name one above the server's
 * highest database ID; freeing goes the other way, from detaching to closing to deleting the file.
 */
#include "common/utility/temporary_database.h"

#include "common/utility/database_install.h"
#include "common/utility/folders.h"
#include "common/utility/guid_text.h"
#include "common/utility/pending_operations.h"
#include "platform/os/files.h"

namespace lumbra {

std::unique_ptr<CGDataBase> CTGetOTGDataBase(std::string_view path, bool auto_delete) {
  CGDBServer server;
  if (!server.Connect(kLocalServerName)) return nullptr;

  // With a highest ID of 7 the name is "QELOTGDB8".
  const std::string name = "QELOTGDB" + std::to_string(server.GetMaxDBID() + 1);
  const std::filesystem::path file =
      NativePath(path.empty() ? CRGetTempPath() + '/' + CTCreateGuidString() + ".hdf" : path);
  auto database = std::make_unique<CGDataBase>();

  if (IsFile(file)) {
    // A database that already goes by this name is taken off the server first, so that the name is
    // free for the file.
    if (server.GetDBInfo(name)) server.DetachDB(name);
    if (server.AttachDB(name, file) <= 0) return nullptr;
  } else {
    if (database->Open(&server, name)) return database;
    CTInstallDataBaseOnServer(&server, name, file.native());
  }

  if (!database->Open(&server, name)) return nullptr;
  if (auto_delete) CTPendDeleteDataBase(database.get());
  return database;
}

bool CTFreeOTGDataBase(std::unique_ptr<CGDataBase> database, bool delete_files) {
  if (!database) return false;

  // Read while the database is still open, since the deletion below needs the path after the
  // object is gone.
  const std::filesystem::path file = database->GetFile();
  if (CGDBServer* server = database->GetGDBServer()) server->DetachDB(database->GetName());
  database.reset();

  if (delete_files) CTRemovePath(file.native(), true);
  return true;
}

}  // namespace lumbra
