#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A taken name gets a number: after "Valves" comes "Valves(2)", and after that "Valves(3)". A name that would grow too
// long for a URL is shortened before its number.

namespace lumbra {

class CGDataBase;

/// The URL of an item that is not there yet, with a login only if `url` has one. False, and `url` as it is, for a URL
/// that cannot be identified.
bool CSRenameIfExist(std::string_view url, std::string* free_url);
std::string CSRenameIfExist(std::string_view url);

/// Counts on from a number that the name ends in.
std::string CSGetUniqueXClsName(const CGDataBase* database, std::string_view name, int32_t kind);
/// Puts a number behind the whole name, whatever that ends in.
std::string NumberedIfTaken(const CGDataBase& database, std::string_view name, int32_t kind);

}  // namespace lumbra
