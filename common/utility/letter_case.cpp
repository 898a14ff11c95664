#include "common/utility/letter_case.h"

#include <locale.h>
#include <wctype.h>

#include "platform/object/text.h"
#include "platform/os/encoding.h"

namespace lumbra {
namespace {

/// The case mappings of all of Unicode, which the C library keeps whatever the user's locale.
locale_t UnicodeLetters() {
  static const locale_t letters = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
  return letters;
}

void AppendUtf8(std::string& text, char32_t c) {
  const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
  if (c < 0x80) {
    text += byte(c);
  } else if (c < 0x800) {
    text += {byte(0xC0 | c >> 6), byte(0x80 | (c & 0x3F))};
  } else if (c < 0x10000) {
    text += {byte(0xE0 | c >> 12), byte(0x80 | (c >> 6 & 0x3F)), byte(0x80 | (c & 0x3F))};
  } else {
    text +=
        {byte(0xF0 | c >> 18), byte(0x80 | (c >> 12 & 0x3F)), byte(0x80 | (c >> 6 & 0x3F)), byte(0x80 | (c & 0x3F))};
  }
}

}  // namespace

std::string UnicodeUpper(std::string_view text) {
  const locale_t letters = UnicodeLetters();
  if (!letters || !IsUtf8(text)) return ToUpper(text);

  std::string upper;
  upper.reserve(text.size());
  for (const char32_t c : ToUtf32(text)) AppendUtf8(upper, static_cast<char32_t>(towupper_l(c, letters)));
  return upper;
}

bool EqualsUnicodeNoCase(std::string_view a, std::string_view b) { return UnicodeUpper(a) == UnicodeUpper(b); }

}  // namespace lumbra
