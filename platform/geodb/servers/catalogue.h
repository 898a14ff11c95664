#pragma once

#include "platform/geodb/servers/server.h"
#include "platform/geodb/store/sqlite.h"

namespace lumbra::geodb {

/// The open site's list of servers, logins and databases. Only a writer makes it where it is missing; to a reader that
/// is a failure that names the file.
Connection OpenCatalogue(Connection::Missing missing = Connection::Missing::kFail);

/// Whether the password is that of the user on the server.
bool IsPassword(std::string_view server, std::string_view user, std::string_view password);

/// Makes an empty database in a new file and lists it. Answers its ID.
int32_t InstallDatabase(std::string_view server, std::string_view name, const std::filesystem::path& file);
int32_t ListDatabase(std::string_view server, std::string_view name, const std::filesystem::path& file);

}  // namespace lumbra::geodb
