/*
 * Converts symbol records to text and back. Both directions go through `ForEachField`, so they
 * share one list of keys and fields, and the overloads of `ParseField` and `FormatField` pick the
 * conversion by field type.
 */
#include "lumbra/document/node/symbol_text.h"

#include <fmt/core.h>

#include <charconv>
#include <cmath>
#include <optional>

#include "lumbra/document/node/node_link.h"
#include "platform/geometry/symbols.h"
#include "platform/object/text.h"

namespace lumbra {
namespace {

/// The text between the "=" and the ";" that follow the key's first occurrence.
std::optional<std::string_view> FindValue(std::string_view text, std::string_view key) {
  // In "symID = 12;" the "=" is at 6 and the ";" at 10, which leaves " 12", trimmed to "12". A
  // missing key makes all three positions `npos`, and a missing "=" compares greater than `end`. A
  // last pair without its ";" is not read.
  const size_t start = text.find(key);
  const size_t end = text.find(';', start);
  const size_t equals = text.find('=', start);
  if (end == text.npos || equals > end) return std::nullopt;
  return Trim(text.substr(equals + 1, end - equals - 1));
}

/// The number that the text starts with, when it fits the type.
template <class Number>
std::optional<Number> LeadingNumber(std::string_view text) {
  // `std::from_chars` does not accept a leading plus.
  if (text.starts_with('+')) text.remove_prefix(1);

  Number number{};
  const bool read = std::from_chars(text.data(), text.data() + text.size(), number).ec == std::errc();
  // For floating types `std::from_chars` also reads "inf" and "nan", which must not reach a
  // symbol.
  return read && std::isfinite(number) ? std::optional(number) : std::nullopt;
}

template <class Field>
void ParseField(std::string_view value, Field& field) {
  field = LeadingNumber<Field>(value).value_or(field);
}

void ParseField(std::string_view value, int8_t& field) {
  // Read in a wider type so that unsigned spellings of a byte pass: "200" is stored as -56, where
  // a direct read would be out of range.
  field = static_cast<int8_t>(LeadingNumber<int16_t>(value).value_or(0));
}

// One-byte fields come here too, by promotion, and are written as numbers, not characters.
std::string FormatField(int32_t field) { return std::to_string(field); }
std::string FormatField(float field) { return FormatNodeNumber(field); }

void ParseRecord(std::string_view text, auto& record) {
  ForEachField(record, [text](std::string_view key, auto& field) {
    if (const auto value = FindValue(text, key)) ParseField(*value, field);
  });
}

std::string FormatRecord(const auto& record) {
  std::string text;
  ForEachField(record,
               [&text](std::string_view key, auto field) { text += fmt::format("{} = {};", key, FormatField(field)); });
  return text;
}

}  // namespace

std::string FormatPointInfo(const PNTSYMBOL_INFOstruct& symbol) { return FormatRecord(symbol); }
std::string FormatLineInfo(const LINSTYLE_INFOstruct& symbol) { return FormatRecord(symbol); }
std::string FormatRegionInfo(const PATTERN_INFOstruct& symbol) { return FormatRecord(symbol); }

void ParsePointInfo(std::string_view text, PNTSYMBOL_INFOstruct* symbol) { ParseRecord(text, *symbol); }
void ParseLineInfo(std::string_view text, LINSTYLE_INFOstruct* symbol) { ParseRecord(text, *symbol); }
void ParseRegionInfo(std::string_view text, PATTERN_INFOstruct* symbol) { ParseRecord(text, *symbol); }

}  // namespace lumbra
