#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/os/credentials.h"

namespace lumbra {

class CGDBServer;

/// "KorvelLocal", "Oracle", "SQLServer", "DMX" or "DB2". False, and an empty name, for any other server.
bool CTGetConnectTypeName(const CGDBServer* server, std::string* name);

/// A database to be installed.
struct DatabaseInstallation {
  std::string type;  ///< The server's connect-type name.
  std::string server;
  Credential login;
  std::string name;
  /// Empty for a file of the database's name: in the work folder, when the server is the local one.
  std::string file;
  /// Whether a local file that exists gives way to a numbered one. It is never overwritten.
  bool number_taken_file = true;
};

/// The database's ID, also when the server had it already. 0 when it was not installed, as for a name that cannot be
/// its file's; -1 without a type, a server or a name.
int32_t CTInstallDataBase(const DatabaseInstallation& installation);

/// The same on a connected server, with its login.
int32_t CTInstallDataBaseOnServer(const CGDBServer* server, std::string_view name, std::string_view file = {});

}  // namespace lumbra
