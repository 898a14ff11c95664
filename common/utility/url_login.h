#pragma once

#include <string>
#include <string_view>

namespace lumbra {

/// Read in any case.
inline constexpr std::string_view kDataUrlScheme = "GDBP://";

/// A "GDBP://" URL without the "user:password@" before its server, and otherwise letter for letter as it was, even when
/// it is malformed. An "@" further on, and a URL of another protocol, are left alone.
std::string UrlWithoutLogin(std::string_view url);

}  // namespace lumbra
