/*
 * Cuts the login out of a data URL by position, leaving the other letters alone.
 */
#include "common/utility/url_login.h"

#include "platform/object/text.h"

namespace lumbra {

std::string UrlWithoutLogin(std::string_view url) {
  if (!StartsWithNoCase(TrimLeft(url), kDataUrlScheme)) return std::string(url);
  const size_t start = url.find('/') + 2;
  const size_t at = url.substr(0, url.find('/', start)).rfind('@');

  std::string result(url);
  if (at != url.npos) result.erase(start, at + 1 - start);
  return result;
}

}  // namespace lumbra
