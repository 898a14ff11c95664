#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Makes sure that databases exist. A database that is there already is left as it is.

namespace lumbra {

class CGDBServer;

inline constexpr std::string_view kMasterDatabaseName = "TZDBMASTER";

/// Where a database's file goes unless told otherwise. It exists.
std::string CSGetWorkFolder();

/// False, and an empty name, for a server whose engine has none.
bool CSGetConnectTypeName(const CGDBServer* server, std::string* name);

/// The database's ID; 0 when it could not be installed, as when its file is taken or its name cannot be a file's, and
/// -1 without a type, a server or a name.
int32_t CSCreateMasterDataBase(std::string_view type_name, std::string_view server, std::string_view user,
                               std::string_view password, std::string_view database, std::string_view data_file = {});
/// The same on a connected server; every failure is 0.
int32_t CSCreateGDataBase(const CGDBServer* server, std::string_view database, std::string_view data_file = {});

/// Without a server, on the local one.
bool CSEnsureMasterDataBase(std::string_view server = {}, std::string_view user = {}, std::string_view password = {});

/// The URL's database, and its dataset if it names one. A URL without a user takes the server's stored login.
bool CSEnsureUrlGDataBase(std::string_view url);

}  // namespace lumbra
