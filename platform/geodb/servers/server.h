#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object/guid.h"
#include "platform/os/credentials.h"

// A data server is a named list of databases in the site's catalogue. Names of servers and databases ignore case.

namespace lumbra {

/// The server that every site has. It asks for no login.
inline constexpr std::string_view kLocalServerName = "KorvelLocal";

struct ServerDefinition {
  std::string name;
  int16_t connect_type = 0;                       ///< The engine that it reports; 0 is the local one.
  std::map<std::string, std::string> parameters;  ///< Its data-source description, such as "MngrModule".
};

/// False for an empty or taken name.
bool DefineServer(const ServerDefinition& server);
std::optional<ServerDefinition> FindServer(std::string_view name);
/// The local server first.
std::vector<std::string> ServerNames();
/// Lets a user connect to a defined server, or changes the password. Only a salted hash is kept.
bool GrantLogin(std::string_view server, const Credential& login);

struct DatabaseInfo {
  int32_t id = 0;  ///< Never given twice in a site.
  std::string name;
  Guid guid;  ///< Follows the file from one name to another. A copy that is attached beside it gets its own.
  std::filesystem::path file;
};

/// A checked login to a data server. It is a value, and holds nothing open. Until it is connected, its lookups ask the
/// local server and its changes fail.
class CGDBServer {
 public:
  bool Connect(std::string_view name, std::string_view user = {}, std::string_view password = {});
  void Disconnect() { *this = {}; }
  bool HasConnected() const { return !name_.empty(); }

  const std::string& GetSvrName() const { return name_; }
  /// Empty for the local server.
  const Credential& GetLogin() const { return login_; }
  int16_t GetConnectType() const { return connect_type_; }

  std::vector<DatabaseInfo> GetDBList() const;
  std::optional<DatabaseInfo> GetDBInfo(int32_t id) const;
  std::optional<DatabaseInfo> GetDBInfo(std::string_view name) const;
  std::optional<DatabaseInfo> GetDBInfo(const Guid& guid) const;
  int32_t GetDBID(std::string_view name) const { return GetDBInfo(name).value_or(DatabaseInfo{}).id; }
  std::string GetDBName(int32_t id) const { return GetDBInfo(id).value_or(DatabaseInfo{}).name; }
  Guid GetDBGlobalID(std::string_view name) const { return GetDBInfo(name).value_or(DatabaseInfo{}).guid; }
  /// The highest ID that was ever given.
  int32_t GetMaxDBID() const;

  /// Makes an empty database in a file that does not exist yet, by default "<name>.hdf" among the site's databases.
  /// Answers its ID.
  int32_t CreateDB(std::string_view name, const std::filesystem::path& file = {});
  /// Lists a GeoPackage under a free name, without changing the file. Answers its ID.
  int32_t AttachDB(std::string_view name, const std::filesystem::path& file);
  /// Forgets the database and leaves its file. What is open on it stays usable.
  bool DetachDB(std::string_view name);
  /// Also deletes the file, unless another database is listed with it.
  bool DeleteDB(std::string_view name);

 private:
  std::string name_;
  Credential login_;
  int16_t connect_type_ = 0;
};

/// The installer, called like a program: "kvVaultSetup -T type --mode Install -S server [-P password] -D name
/// [-p password] -d 10 2 0 file". A relative file lies among the site's databases. It never overwrites a file.
/// The arguments name no user, so `connection` must be a login to that server, and "-P" that login's password.
bool RunDatabaseInstaller(const CGDBServer& connection, std::span<const std::string> arguments);

}  // namespace lumbra
