#pragma once

#include <string_view>

#include "platform/os/credentials.h"
#include "platform/os/handler.h"

namespace lumbra {

enum class LoginAnswer { kGiveUp = -1, kNone = 0, kFound = 1 };

/// Keeps a login for `GetLoginInfo` until the process ends. One without a user or a password is ignored.
void AppendLoginInfo(std::string_view server, std::string_view user, std::string_view password);

/// The login to use for a server: an empty one for the local server, else the one appended, else the credential that is
/// stored under the server's name, else what `login_prompt` gives. `login` is written only when one is found.
LoginAnswer GetLoginInfo(std::string_view server, Credential* login);

/// Asks the user for the login of a server that exists. Only a program with windows sets it.
extern Handler<LoginAnswer(std::string_view server, Credential* login)> login_prompt;

}  // namespace lumbra
