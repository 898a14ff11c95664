/*
 * Works on text byte by byte: ASCII case folding, trimming, splitting, joining, replacing and
 * reading numbers. The comparisons share CompareNoCase. The number readers pass through
 * NumberText, then either demand that the whole text is a number or take what it starts with. The
 * trimming functions return views into the caller's text, which must outlive them.
 */
#include "platform/object/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace lumbra {
namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

/// `from_chars` takes neither white space nor a plus sign.
std::string_view NumberText(std::string_view text) {
  text = Trim(text);
  // "+-5" keeps its plus, so that it is refused rather than read as -5.
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  return text;
}

template <class Number>
std::optional<Number> ParseWhole(std::string_view text) {
  text = NumberText(text);
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Leftover text means failure: "12x" stops at the x and gives no value here, where
  // LeadingInteger gives 12.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::string ToUpper(std::string_view text) {
  std::string result(text);
  std::ranges::transform(result, result.begin(), Upper);
  return result;
}

std::string ToLower(std::string_view text) {
  std::string result(text);
  std::ranges::transform(result, result.begin(), Lower);
  return result;
}

int CompareNoCase(std::string_view a, std::string_view b) {
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    // Bytes compare as unsigned, so that UTF-8 bytes from 0x80 up sort after ASCII even where
    // `char` is signed.
    const int difference = static_cast<uint8_t>(Lower(a[i])) - static_cast<uint8_t>(Lower(b[i]));
    if (difference != 0) return difference;
  }
  // One text starts the other, or they are equal: "ab" against "ABC" gives -1.
  return (a.size() > b.size()) - (a.size() < b.size());
}

bool EqualsNoCase(std::string_view a, std::string_view b) { return a.size() == b.size() && CompareNoCase(a, b) == 0; }

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  // A text shorter than the prefix stays shorter here, so the sizes differ and the answer is
  // false.
  return EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && EqualsNoCase(text.substr(text.size() - suffix.size()), suffix);
}

std::string_view TrimLeft(std::string_view text, std::string_view characters) {
  // When nothing is left the search gives npos, and substr throws for a start beyond the size;
  // hence the minimum.
  return text.substr(std::min(text.find_first_not_of(characters), text.size()));
}

std::string_view TrimRight(std::string_view text, std::string_view characters) {
  const size_t last = text.find_last_not_of(characters);
  return text.substr(0, last == text.npos ? 0 : last + 1);
}

std::string_view Trim(std::string_view text, std::string_view characters) {
  return TrimRight(TrimLeft(text, characters), characters);
}

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  if (text.empty()) return pieces;
  // Each round cuts off one piece and its separator, and the remainder is added after the loop.
  // "a,,b," gives "a", an empty piece, "b" and another empty piece.
  for (size_t end; (end = text.find(separator)) != text.npos; text.remove_prefix(end + 1)) {
    pieces.emplace_back(text.substr(0, end));
  }
  pieces.emplace_back(text);
  return pieces;
}

std::string Join(std::span<const std::string> pieces, std::string_view separator) {
  std::string text;
  for (const std::string& piece : pieces) {
    if (&piece != pieces.data()) text += separator;
    text += piece;
  }
  return text;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string result;
  // An empty `from` would match forever, so it replaces nothing. Inserted text is not searched
  // again: "aaa" with "aa" replaced by "a" gives "aa".
  for (size_t at; !from.empty() && (at = text.find(from)) != text.npos; text.remove_prefix(at + from.size())) {
    result.append(text.substr(0, at)).append(to);
  }
  return result.append(text);
}

std::optional<int64_t> ParseInteger(std::string_view text) { return ParseWhole<int64_t>(text); }

std::optional<double> ParseDouble(std::string_view text) {
  const std::optional<double> value = ParseWhole<double>(text);
  return value && std::isfinite(*value) ? value : std::nullopt;
}

int32_t LeadingInteger(std::string_view text) {
  using Limits = std::numeric_limits<int32_t>;
  text = NumberText(text);
  int32_t value = 0;
  // Only overflow needs a case of its own; text without a number leaves `value` at 0.
  if (std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc::result_out_of_range) {
    return text.starts_with('-') ? Limits::min() : Limits::max();
  }
  return value;
}

double LeadingDouble(std::string_view text) {
  text = NumberText(text);
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also accepts "inf" and "nan", which become 0 here.
  return std::isfinite(value) ? value : 0;
}

}  // namespace lumbra
