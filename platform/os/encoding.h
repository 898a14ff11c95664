#pragma once

#include <string>
#include <string_view>

// Text is UTF-8 everywhere; these convert where bytes are stored or sent. What cannot be converted becomes "?".

namespace lumbra {

std::string ToGbk(std::string_view text);
/// At most `max_bytes`, cut between characters.
std::string ToGbk(std::string_view text, size_t max_bytes);
std::string FromGbk(std::string_view bytes);

/// The size that the text has when stored.
size_t GbkSize(std::string_view text);
/// The longest start of the text that takes at most `max_bytes` when stored. Still UTF-8.
std::string CutToGbkSize(std::string_view text, size_t max_bytes);

std::u16string ToUtf16(std::string_view text);
std::string FromUtf16(std::u16string_view units);
/// One code point for each character.
std::u32string ToUtf32(std::string_view text);

bool IsUtf8(std::string_view bytes);

/// The size of the character that a non-empty text starts with; 1 for a stray byte.
size_t FirstCharacterSize(std::string_view text);

}  // namespace lumbra
