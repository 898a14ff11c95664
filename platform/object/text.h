#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Operations on UTF-8 text. None depends on the locale, and only ASCII letters have a case.

namespace lumbra {

std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);

/// Negative, zero or positive, by the bytes of the lower-cased texts.
int CompareNoCase(std::string_view a, std::string_view b);
bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
bool EndsWithNoCase(std::string_view text, std::string_view suffix);

/// Orders the keys of a map without regard to case.
struct LessNoCase {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return CompareNoCase(a, b) < 0; }
};

inline bool Contains(std::string_view text, std::string_view part) { return text.find(part) != text.npos; }

inline constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";
std::string_view TrimLeft(std::string_view text, std::string_view characters = kWhiteSpace);
std::string_view TrimRight(std::string_view text, std::string_view characters = kWhiteSpace);
std::string_view Trim(std::string_view text, std::string_view characters = kWhiteSpace);

/// Every piece between separators, empty ones too; no piece for an empty text.
std::vector<std::string> Split(std::string_view text, char separator);
std::string Join(std::span<const std::string> pieces, std::string_view separator);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

/// The number that the whole text spells, white space around it aside. A double must be finite.
std::optional<int64_t> ParseInteger(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

/// The number that the text starts with, or 0: the manner of `atoi` and `atof`. The integer saturates.
int32_t LeadingInteger(std::string_view text);
double LeadingDouble(std::string_view text);

}  // namespace lumbra
