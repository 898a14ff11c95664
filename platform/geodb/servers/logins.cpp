#include "platform/geodb/servers/logins.h"

#include <map>
#include <mutex>

#include "platform/geodb/servers/server.h"
#include "platform/object/text.h"
#include "platform/os/site.h"

namespace lumbra {
namespace {

std::mutex mutex;
std::map<std::pair<std::filesystem::path, std::string>, Credential> appended;  // By site and server.

std::optional<Credential> FindAppended(std::string_view server) {
  const std::scoped_lock lock(mutex);
  const auto found = appended.find({SiteFolder(), ToLower(server)});
  return found == appended.end() ? std::nullopt : std::optional(found->second);
}

}  // namespace

Handler<LoginAnswer(std::string_view, Credential*)> login_prompt;

void AppendLoginInfo(std::string_view server, std::string_view user, std::string_view password) {
  if (user.empty() || password.empty()) return;

  const std::scoped_lock lock(mutex);
  appended[{SiteFolder(), ToLower(server)}] = {std::string(user), std::string(password)};
}

LoginAnswer GetLoginInfo(std::string_view server, Credential* login) {
  std::optional<Credential> found = EqualsNoCase(server, kLocalServerName) ? Credential{} : FindAppended(server);
  if (!found) {
    const std::optional<ServerDefinition> definition = FindServer(server);
    if (!definition) return LoginAnswer::kNone;
    found = FindCredential(definition->name);
  }
  if (!found) {
    const LoginAnswer answer = login_prompt(server, &found.emplace());
    if (answer != LoginAnswer::kFound) return answer;

    // A mistyped password is not kept, so that the user is asked again.
    if (CGDBServer().Connect(server, found->user, found->password))
      AppendLoginInfo(server, found->user, found->password);
  }

  if (login) *login = *found;
  return LoginAnswer::kFound;
}

}  // namespace lumbra
