#pragma once

#include <list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// Splitting and joining. A separator is a whole text, matched exactly; every output is emptied first.

namespace lumbra {

/// Whether there is at least one piece. An empty text has none; an empty separator leaves the text whole. Without
/// `keep_empty`, the text is trimmed, pieces lose the white space before them (not that after) and empty ones go.
bool CTSplitString(std::string_view text, std::string_view separator, std::vector<std::string>* pieces,
                   bool keep_empty = false);
/// With `at_head` the pieces come in reverse order.
bool CTSplitString(std::string_view text, std::string_view separator, std::list<std::string>* pieces, bool at_head,
                   bool keep_empty);

/// The first two pieces, untrimmed; further ones are dropped. False for an empty text.
bool CTSplitCoupleString(std::string_view text, std::string_view separator, std::string* first, std::string* second);

/// Every item taken is followed by the separator, except the last of all: when that one is empty and skipped, the text
/// ends with a separator. An empty separator stands for NUL, and the text then ends with one more. True: a separator
/// cannot be null here.
bool CTUnionString(const std::vector<std::string>& items, std::string_view separator, std::string* text,
                   bool reverse = false, bool keep_empty = false);

/// Reads "key:value;key:value"; of a repeated key the last value holds. False when there is no entry.
bool CTSplitMapString(std::string_view text, std::map<std::string, std::string>* entries,
                      std::string_view pair_separator = {}, std::string_view key_separator = {});
bool CTUnionMapString(const std::map<std::string, std::string>& entries, std::string* text,
                      std::string_view pair_separator = {}, std::string_view key_separator = {});

/// What stands before the first separator, or after the last one; the whole text when that would be nothing.
std::string CTGetStringPart(std::string_view text, std::string_view separator, bool from_end);
/// The same into `part`; true.
bool CTGetStringPart(std::string_view text, std::string_view separator, std::string* part, bool from_end);

/// Drops the zeros that end a fraction, and then its point. Knows no exponents: give it "%f" text.
std::string CTTrimDecimal(std::string_view number);
/// Six decimals at most, without the zeros that end them, and never "-0".
std::string DecimalText(double value);

/// Formats as `printf` does, whatever the locale.
[[gnu::format(printf, 1, 2)]] std::string CTFormatString(const char* format, ...);

}  // namespace lumbra
