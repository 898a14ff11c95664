/*
 * Guards node access by the attached centre and formats values as node text.
 */
#include "lumbra/document/node/node_link.h"

#include <fmt/core.h>

namespace lumbra {

void NodeLink::WriteNodeValue(std::string_view key, std::string_view value) {
  if (center_) node_.SetValue(key, value);
}

std::optional<std::string> NodeLink::ReadNodeValue(std::string_view key) const {
  std::string value;
  return center_ && node_.GetValue(key, &value) ? std::optional(value) : std::nullopt;
}

std::string FormatNodeNumber(double number) {
  constexpr size_t kExponentDigits = 3;

  std::string text = fmt::format("{:g}", number);
  // "1e+06" has its first exponent digit at 3 and length 5, so one zero goes in: "1e+006". With
  // three digits already, as in "1e+100", none is added.
  if (const size_t exponent = text.find('e'); exponent != text.npos) {
    const size_t first_digit = exponent + 2;
    text.insert(first_digit, kExponentDigits - (text.size() - first_digit), '0');
  }
  return text;
}

std::string_view FormatNodeFlag(bool flag) { return flag ? "TRUE" : "FALSE"; }

}  // namespace lumbra
