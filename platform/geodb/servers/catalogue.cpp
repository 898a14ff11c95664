#include "platform/geodb/servers/catalogue.h"

#include <fcntl.h>
#include <sodium.h>
#include <unistd.h>

#include <mutex>
#include <set>

#include "platform/geodb/store/store.h"
#include "platform/object/text.h"
#include "platform/os/files.h"
#include "platform/os/site.h"

namespace lumbra {
namespace geodb {
namespace {

constexpr const char* kCatalogueSchema = R"sql(
BEGIN IMMEDIATE;
CREATE TABLE IF NOT EXISTS servers (name TEXT PRIMARY KEY COLLATE NOCASE, connect_type INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS parameters (server TEXT NOT NULL COLLATE NOCASE, key TEXT NOT NULL, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS logins (
  server TEXT NOT NULL COLLATE NOCASE, user TEXT NOT NULL, hash TEXT NOT NULL, PRIMARY KEY (server, user));
CREATE TABLE IF NOT EXISTS databases (
  id INTEGER PRIMARY KEY AUTOINCREMENT, server TEXT NOT NULL COLLATE NOCASE, name TEXT NOT NULL COLLATE NOCASE,
  guid TEXT NOT NULL, file TEXT NOT NULL, UNIQUE (server, name));
COMMIT;
)sql";

/// A name is one element of a URL.
void CheckName(std::string_view name) {
  constexpr std::string_view kForbidden{"/\\\0", 3};
  if (name.empty() || name.find_first_of(kForbidden) != name.npos)
    Fail(Code::kInvalid, "名称无效：" + std::string(name));
}

void StartSodium() {
  if (sodium_init() < 0) Fail(Code::kFile, "无法启动加密库");
}

std::string HashOf(std::string_view password) {
  StartSodium();
  char hash[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(hash, std::string(password).c_str(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
    Fail(Code::kFull, "内存不足");
  }
  return hash;
}

std::optional<std::string> StoredHash(std::string_view server, std::string_view user) {
  Connection catalogue = OpenCatalogue();
  Statement row = catalogue.Prepare("SELECT hash FROM logins WHERE server = ? AND user = ?", server, user);
  return row.Step() ? std::optional(row.Text(0)) : std::nullopt;
}

/// Verifying is slow by design and every URL connects anew, so a pair that passed is remembered by its digest.
bool Verify(const std::string& hash, std::string_view password) {
  static std::mutex mutex;
  static std::set<std::array<unsigned char, crypto_generichash_BYTES>> passed;

  StartSodium();
  const std::string pair = (hash + '\0').append(password);
  std::array<unsigned char, crypto_generichash_BYTES> digest{};
  crypto_generichash(digest.data(), digest.size(), reinterpret_cast<const unsigned char*>(pair.data()), pair.size(),
                     nullptr, 0);

  const std::scoped_lock lock(mutex);
  if (passed.contains(digest)) return true;
  if (crypto_pwhash_str_verify(hash.c_str(), std::string(password).c_str(), password.size()) != 0) return false;
  passed.insert(digest);
  return true;
}

void CheckFreeName(Connection& catalogue, std::string_view server, std::string_view name) {
  CheckName(name);
  if (catalogue.Integer("SELECT 1 FROM databases WHERE server = ? AND name = ?", server, name)) {
    Fail(Code::kExists, "数据库已存在：" + std::string(name));
  }
}

/// Equal GUIDs mean one database. So one file has one under all its names, and a copy of a listed file gets a new one.
Guid GuidFor(Connection& catalogue, const std::filesystem::path& file) {
  Guid guid = Store::Open(file)->guid();
  for (Statement row = catalogue.Prepare("SELECT guid, file FROM databases"); row.Step();) {
    const Guid listed = Guid::Parse(row.Bytes(0)).value_or(GUID_NULL);
    std::error_code error;
    if (std::filesystem::equivalent(SiteFolder() / row.Bytes(1), file, error)) return listed;
    if (listed == guid && IsFile(SiteFolder() / row.Bytes(1))) guid = GUID_NULL;
  }
  return guid.IsNull() ? Guid::Create() : guid;
}

void CreateEmptyFile(const std::filesystem::path& file) {
  EnsureFolder(file.parent_path());
  const int descriptor = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (descriptor < 0 && errno == EEXIST) Fail(Code::kExists, "文件已存在：" + file.string());
  if (descriptor < 0) Fail(Code::kFile, "无法创建文件：" + file.string());
  close(descriptor);
}

}  // namespace

Connection OpenCatalogue(Connection::Missing missing) {
  const std::filesystem::path file = DatabaseFolder() / "catalogue.sqlite";
  // Reading makes nothing: the server only reads a site, and a missing list is said as such, not as missing databases.
  if (missing == Connection::Missing::kFail && !IsFile(file))
    Fail(Code::kNotFound, "数据库目录不存在：" + file.string());
  Connection catalogue(file, missing);
  if (!catalogue.HasTable("databases")) catalogue.RunScript(kCatalogueSchema);
  return catalogue;
}

bool IsPassword(std::string_view server, std::string_view user, std::string_view password) {
  const std::optional<std::string> hash = StoredHash(server, user);
  return hash && Verify(*hash, password);
}

int32_t ListDatabase(std::string_view server, std::string_view name, const std::filesystem::path& file) {
  Connection catalogue = OpenCatalogue(Connection::Missing::kCreate);
  CheckFreeName(catalogue, server, name);
  catalogue.Execute("INSERT INTO databases (server, name, guid, file) VALUES (?, ?, ?, ?)", server, name,
                    GuidFor(catalogue, file).ToString(), SiteRelativePath(file).string());
  return static_cast<int32_t>(catalogue.LastRowId());
}

int32_t InstallDatabase(std::string_view server, std::string_view name, const std::filesystem::path& file) {
  Connection catalogue = OpenCatalogue(Connection::Missing::kCreate);
  CheckFreeName(catalogue, server, name);
  const std::filesystem::path path = DatabaseFolder() / (file.empty() ? std::string(name) + ".hdf" : file.string());

  CreateEmptyFile(path);
  try {
    Store::Create(path);
    return ListDatabase(server, name, path);
  } catch (const Failure&) {
    unlink(path.c_str());
    throw;
  }
}

}  // namespace geodb

using geodb::Code;
using geodb::Connection;
using geodb::Fail;
using geodb::Guarded;
using geodb::OpenCatalogue;
using geodb::Statement;

bool DefineServer(const ServerDefinition& server) {
  return Guarded([&] {
    geodb::CheckName(server.name);
    if (FindServer(server.name)) Fail(Code::kExists, "数据源已存在：" + server.name);

    Connection catalogue = OpenCatalogue(Connection::Missing::kCreate);
    catalogue.Execute("BEGIN IMMEDIATE");
    catalogue.Execute("INSERT INTO servers VALUES (?, ?)", server.name, int32_t{server.connect_type});
    for (const auto& [key, value] : server.parameters) {
      catalogue.Execute("INSERT INTO parameters VALUES (?, ?, ?)", server.name, key, value);
    }
    catalogue.Execute("COMMIT");
  });
}

std::optional<ServerDefinition> FindServer(std::string_view name) {
  if (EqualsNoCase(name, kLocalServerName)) return ServerDefinition{std::string(kLocalServerName)};

  return Guarded([&] {
    Connection catalogue = OpenCatalogue();
    Statement row = catalogue.Prepare("SELECT name, connect_type FROM servers WHERE name = ?", name);
    if (!row.Step()) Fail(Code::kNotFound, "数据源不存在：" + std::string(name));

    ServerDefinition server{row.Text(0), static_cast<int16_t>(row.Integer(1))};
    for (Statement pair = catalogue.Prepare("SELECT key, value FROM parameters WHERE server = ?", name); pair.Step();) {
      server.parameters[pair.Text(0)] = pair.Text(1);
    }
    return std::optional(server);
  });
}

std::vector<std::string> ServerNames() {
  std::vector<std::string> names{std::string(kLocalServerName)};
  Guarded([&] {
    Connection catalogue = OpenCatalogue();
    for (Statement row = catalogue.Prepare("SELECT name FROM servers ORDER BY name"); row.Step();)
      names.push_back(row.Text(0));
  });
  return names;
}

bool GrantLogin(std::string_view server, const Credential& login) {
  return FindServer(server) && Guarded([&] {
           if (EqualsNoCase(server, kLocalServerName) || login.user.empty())
             Fail(Code::kInvalid, "登录名无效，或数据源不使用登录");
           OpenCatalogue(Connection::Missing::kCreate)
               .Execute("INSERT OR REPLACE INTO logins VALUES (?, ?, ?)", server, login.user,
                        geodb::HashOf(login.password));
         });
}

}  // namespace lumbra
