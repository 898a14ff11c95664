#include "common/utility/database_install.h"

#include <vector>

#include "common/utility/folders.h"
#include "common/utility/paths.h"
#include "platform/geodb/servers/server.h"
#include "platform/object/text.h"

namespace lumbra {
namespace {

constexpr std::string_view kConnectTypeNames[] = {kLocalServerName, "", "Oracle", "SQLServer", "DMX", "DB2"};

std::string LocalFileOf(const DatabaseInstallation& database) {
  const std::string file = database.file.empty() ? CRGetWorkPath() + '/' + database.name + ".HDF" : database.file;
  return database.number_taken_file ? CTGetUniqueFileName(file) : file;
}

std::string RemoteFileOf(const DatabaseInstallation& database) {
  const std::string& file = database.file.empty() ? database.name : database.file;
  return Contains(file, ".DBF") ? file : file + ".DBF";
}

void RunInstaller(const CGDBServer& connection, const DatabaseInstallation& database) {
  const bool is_local = EqualsNoCase(database.type, kLocalServerName);
  if (!is_local && database.type != "Oracle" && database.type != "SQLServer") return;
  if (database.file.empty() && !CTIsFileNameValid(database.name)) return;

  std::vector<std::string> arguments = {"kvVaultSetup", "-T", database.type,  "--mode",
                                        "Install",      "-S", database.server};
  const auto add = [&](std::initializer_list<std::string> more) { arguments.insert(arguments.end(), more); };
  if (!is_local) add({"-P", database.login.password});
  add({"-D", database.name});
  if (!is_local) add({"-p", database.login.password});
  add({"-d", "10", "2", "0", is_local ? LocalFileOf(database) : RemoteFileOf(database)});
  RunDatabaseInstaller(connection, arguments);
}

}  // namespace

bool CTGetConnectTypeName(const CGDBServer* server, std::string* name) {
  const bool known = server && static_cast<size_t>(server->GetConnectType()) < std::size(kConnectTypeNames);
  *name = known ? kConnectTypeNames[server->GetConnectType()] : "";
  return !name->empty();
}

int32_t CTInstallDataBase(const DatabaseInstallation& installation) {
  if (installation.type.empty() || installation.server.empty() || installation.name.empty()) return -1;

  const auto connected = [&](CGDBServer& server) {
    return server.Connect(installation.server, installation.login.user, installation.login.password);
  };
  CGDBServer server;
  if (!connected(server)) return 0;
  if (const int32_t id = server.GetDBID(installation.name); id > 0) return id;
  RunInstaller(server, installation);

  // The server is asked anew, on a connection of its own, how it now lists the database.
  CGDBServer again;
  return connected(again) ? again.GetDBID(installation.name) : 0;
}

int32_t CTInstallDataBaseOnServer(const CGDBServer* server, std::string_view name, std::string_view file) {
  std::string type;
  if (name.empty() || !CTGetConnectTypeName(server, &type) || !server->HasConnected()) return 0;
  return CTInstallDataBase({type, server->GetSvrName(), server->GetLogin(), std::string(name), std::string(file)});
}

}  // namespace lumbra
