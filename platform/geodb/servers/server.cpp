#include "platform/geodb/servers/server.h"

#include "platform/geodb/servers/catalogue.h"
#include "platform/object/text.h"
#include "platform/os/files.h"
#include "platform/os/site.h"

namespace lumbra {
namespace {

using geodb::Code;
using geodb::Connection;
using geodb::Fail;
using geodb::Guarded;
using geodb::OpenCatalogue;

const std::string& RequireConnected(const CGDBServer& server) {
  if (!server.HasConnected()) Fail(Code::kRefused, "数据源没有连接");
  return server.GetSvrName();
}

/// The server's databases that meet an SQL test.
template <class... Values>
std::vector<DatabaseInfo> ListWhere(const CGDBServer& server, const std::string& test, const Values&... values) {
  Connection catalogue = OpenCatalogue();
  geodb::Statement row =
      catalogue.Prepare("SELECT id, name, guid, file FROM databases WHERE server = ? AND " + test + " ORDER BY id",
                        server.HasConnected() ? server.GetSvrName() : kLocalServerName, values...);
  std::vector<DatabaseInfo> list;
  while (row.Step()) {
    list.push_back({static_cast<int32_t>(row.Integer(0)), row.Text(1), Guid::Parse(row.Bytes(2)).value_or(GUID_NULL),
                    SiteFolder() / row.Bytes(3)});
  }
  return list;
}

std::optional<DatabaseInfo> FindBy(const CGDBServer& server, const std::string& column, const FieldValue& value) {
  return Guarded([&] {
    const std::vector<DatabaseInfo> found = ListWhere(server, column + " = ?", value);
    if (found.empty()) Fail(Code::kNotFound, "数据库不存在：" + TextOf(value));
    return std::optional(found.front());
  });
}

/// The argument behind an option; empty without it. Going by position, a value is never taken for an option.
std::string_view OptionOf(std::span<const std::string> arguments, std::string_view option) {
  for (size_t i = 1; i + 1 < arguments.size(); i += 2) {
    if (arguments[i] == option) return arguments[i + 1];
  }
  return {};
}

}  // namespace

bool CGDBServer::Connect(std::string_view name, std::string_view user, std::string_view password) {
  const std::optional<ServerDefinition> server = FindServer(name);
  const Credential login{std::string(user), std::string(password)};  // The arguments may be this object's own.
  Disconnect();

  return server && Guarded([&] {
           if (server->name != kLocalServerName) {
             if (!geodb::IsPassword(server->name, login.user, login.password))
               Fail(Code::kRefused, "用户名或口令不正确：" + server->name);
             login_ = login;
           }
           name_ = server->name;
           connect_type_ = server->connect_type;
         });
}

std::vector<DatabaseInfo> CGDBServer::GetDBList() const {
  return Guarded([&] { return ListWhere(*this, "1"); });
}

std::optional<DatabaseInfo> CGDBServer::GetDBInfo(int32_t id) const { return FindBy(*this, "id", int64_t{id}); }

std::optional<DatabaseInfo> CGDBServer::GetDBInfo(std::string_view name) const {
  return FindBy(*this, "name", std::string(name));
}

std::optional<DatabaseInfo> CGDBServer::GetDBInfo(const Guid& guid) const {
  return FindBy(*this, "guid", guid.ToString());
}

int32_t CGDBServer::GetMaxDBID() const {
  return Guarded([] { return static_cast<int32_t>(OpenCatalogue().Integer("SELECT seq FROM sqlite_sequence")); });
}

int32_t CGDBServer::CreateDB(std::string_view name, const std::filesystem::path& file) {
  return Guarded([&] { return geodb::InstallDatabase(RequireConnected(*this), name, file); });
}

int32_t CGDBServer::AttachDB(std::string_view name, const std::filesystem::path& file) {
  return Guarded([&] { return geodb::ListDatabase(RequireConnected(*this), name, file); });
}

bool CGDBServer::DetachDB(std::string_view name) {
  return Guarded([&] {
    if (OpenCatalogue().Execute("DELETE FROM databases WHERE server = ? AND name = ?", RequireConnected(*this), name) ==
        0) {
      Fail(Code::kNotFound, "数据库不存在：" + std::string(name));
    }
  });
}

bool CGDBServer::DeleteDB(std::string_view name) {
  const std::optional<DatabaseInfo> info = GetDBInfo(name);
  const auto delete_file = [&] {
    RequireConnected(*this);
    if (OpenCatalogue().Integer("SELECT count(*) FROM databases WHERE guid = ?", info->guid.ToString()) > 1) return;

    std::error_code error;
    std::filesystem::remove(info->file, error);
    if (error) Fail(Code::kFile, "无法删除文件：" + info->file.string());
  };
  return info && Guarded(delete_file) && DetachDB(name);
}

bool RunDatabaseInstaller(const CGDBServer& connection, std::span<const std::string> arguments) {
  constexpr size_t kLocalCount = 14;
  constexpr size_t kCountWithPasswords = 18;
  constexpr size_t kSizesAndFile = 5;

  return Guarded([&] {
    const bool well_formed = arguments.size() == kLocalCount || arguments.size() == kCountWithPasswords;
    const auto options = well_formed ? arguments.first(arguments.size() - kSizesAndFile) : arguments.first(0);
    if (OptionOf(options, "--mode") != "Install") Fail(Code::kInvalid, "安装参数无效");

    const std::string& server = RequireConnected(connection);
    if (!EqualsNoCase(OptionOf(options, "-S"), server)) Fail(Code::kRefused, "连接的是另一个数据源：" + server);

    // The short form has no place for a password; it is meant for servers of the local type.
    const bool needs_password = arguments.size() == kCountWithPasswords || connection.GetConnectType() != 0;
    if (needs_password && OptionOf(options, "-P") != connection.GetLogin().password) {
      Fail(Code::kRefused, "口令不正确：" + server);
    }
    geodb::InstallDatabase(server, OptionOf(options, "-D"), NativePath(arguments.back()));
  });
}

}  // namespace lumbra
