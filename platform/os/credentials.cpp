#include "platform/os/credentials.h"

#include <libsecret/secret.h>

#include <map>
#include <memory>
#include <mutex>

#include "platform/os/site.h"

namespace lumbra {
namespace {

/// One secret holds the user, a line feed and the password, under the attribute "name".
const SecretSchema kSchema = {"org.lumbra.Login", SECRET_SCHEMA_NONE, {{"name", SECRET_SCHEMA_ATTRIBUTE_STRING}}};

std::mutex memory_mutex;
std::map<std::filesystem::path, std::map<std::string, Credential>> memory_by_site;

}  // namespace

void StoreCredential(std::string_view name, const Credential& credential) {
  const std::string key(name);
  const std::string secret = credential.user + '\n' + credential.password;
  const bool kept = secret_password_store_sync(&kSchema, SECRET_COLLECTION_DEFAULT, ("Lumbra: " + key).c_str(),
                                               secret.c_str(), nullptr, nullptr, "name", key.c_str(), nullptr);

  const std::lock_guard lock(memory_mutex);
  if (kept) {
    memory_by_site[SiteFolder()].erase(key);
  } else {
    memory_by_site[SiteFolder()][key] = credential;
  }
}

std::optional<Credential> FindCredential(std::string_view name) {
  const std::string key(name);
  if (const std::lock_guard lock(memory_mutex); memory_by_site[SiteFolder()].contains(key)) {
    return memory_by_site[SiteFolder()][key];
  }

  const std::unique_ptr<char, void (*)(char*)> found(
      secret_password_lookup_sync(&kSchema, nullptr, nullptr, "name", key.c_str(), nullptr), secret_password_free);
  const std::string_view secret = found ? found.get() : "";
  const size_t split = secret.find('\n');
  if (split == secret.npos) return std::nullopt;
  return Credential{std::string(secret.substr(0, split)), std::string(secret.substr(split + 1))};
}

void EraseCredential(std::string_view name) {
  const std::string key(name);
  secret_password_clear_sync(&kSchema, nullptr, nullptr, "name", key.c_str(), nullptr);

  const std::lock_guard lock(memory_mutex);
  memory_by_site[SiteFolder()].erase(key);
}

}  // namespace lumbra
