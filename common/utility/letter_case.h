#pragma once

#include <string>
#include <string_view>

// Names that people give, such as those of maps, compared without regard to case in every script that has one, so
// that "Élan" and "élan" are one name as "Roads" and "roads" are. The simple mappings of Unicode are used, each letter
// to one letter; a text that is no UTF-8 has only its ASCII letters raised.

namespace lumbra {

/// Every letter in its capital form.
std::string UnicodeUpper(std::string_view text);
bool EqualsUnicodeNoCase(std::string_view a, std::string_view b);

/// Orders the keys of a map by their capital forms.
struct LessUnicodeNoCase {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return UnicodeUpper(a) < UnicodeUpper(b); }
};

}  // namespace lumbra
