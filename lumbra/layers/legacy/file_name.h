#pragma once

#include <string>
#include <string_view>

namespace lumbra {

/// What follows the last separator of either kind; empty when there is none.
inline std::string FileNameOfPath(std::string_view path) {
  const size_t separator = path.find_last_of("/\\");
  return std::string(separator == path.npos ? "" : path.substr(separator + 1));
}

}  // namespace lumbra
