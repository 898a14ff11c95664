#include "common/utility/url_login.h"

#include "platform/object/text.h"

namespace lumbra {

std::string UrlWithoutLogin(std::string_view url) {
  const size_t start = StartsWithNoCase(TrimLeft(url), kDataUrlScheme) ? url.find('/') + 2 : 0;
  const size_t at = url.substr(0, url.find('/', start)).rfind('@');

  std::string result(url);
  if (at != url.npos) result.erase(start, at + 1 - start);
  return result;
}

}  // namespace lumbra
