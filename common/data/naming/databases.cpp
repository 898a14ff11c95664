#include "common/data/naming/databases.h"

#include "common/data/classes/class_helpers.h"
#include "common/data/naming/data_url.h"
#include "common/utility/database_install.h"
#include "common/utility/folders.h"
#include "platform/geodb/servers/logins.h"

namespace lumbra {

std::string CSGetWorkFolder() { return CRGetWorkPath(); }

bool CSGetConnectTypeName(const CGDBServer* server, std::string* name) { return CTGetConnectTypeName(server, name); }

int32_t CSCreateMasterDataBase(std::string_view type_name, std::string_view server, std::string_view user,
                               std::string_view password, std::string_view database, std::string_view data_file) {
  return CTInstallDataBase({.type = std::string(type_name),
                            .server = std::string(server),
                            .login = {std::string(user), std::string(password)},
                            .name = std::string(database),
                            .file = std::string(data_file),
                            .number_taken_file = false});
}

int32_t CSCreateGDataBase(const CGDBServer* server, std::string_view database, std::string_view data_file) {
  std::string type_name;
  if (!server || !server->HasConnected() || database.empty() || !CSGetConnectTypeName(server, &type_name)) return 0;

  const Credential& login = server->GetLogin();
  return CSCreateMasterDataBase(type_name, server->GetSvrName(), login.user, login.password, database, data_file);
}

bool CSEnsureMasterDataBase(std::string_view server, std::string_view user, std::string_view password) {
  CGDBServer connection;
  if (!connection.Connect(server.empty() ? kLocalServerName : server, user, password)) return false;
  return connection.GetDBID(kMasterDatabaseName) > 0 || CSCreateGDataBase(&connection, kMasterDatabaseName) > 0;
}

bool CSEnsureUrlGDataBase(std::string_view url) {
  const CQelDataUrl parts(url);
  if (parts.server.empty() || parts.database.empty()) return false;

  Credential login{parts.user, parts.password};
  if (login.user.empty() && GetLoginInfo(parts.server, &login) != LoginAnswer::kFound) return false;

  CGDBServer server;
  CGDataBase database;
  if (!server.Connect(parts.server, login.user, login.password)) return false;
  if (!database.Open(&server, CSCreateGDataBase(&server, parts.database))) return false;
  return parts.dataset.empty() || CSCreateFds(&database, parts.dataset) > 0;
}

}  // namespace lumbra
