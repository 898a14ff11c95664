#pragma once

#include <optional>
#include <string>
#include <string_view>

// Logins that the user wants remembered. They go to the desktop's Secret Service where one answers, and else last only
// as long as the process. They never reach a file of ours.

namespace lumbra {

struct Credential {
  std::string user;
  std::string password;

  friend bool operator==(const Credential&, const Credential&) = default;
};

void StoreCredential(std::string_view name, const Credential& credential);
std::optional<Credential> FindCredential(std::string_view name);
void EraseCredential(std::string_view name);

}  // namespace lumbra
