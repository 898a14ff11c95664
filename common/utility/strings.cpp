#include "common/utility/strings.h"

#include <fmt/format.h>

#include <algorithm>
#include <clocale>
#include <cstdarg>
#include <cstdio>

#include "platform/object/text.h"

namespace lumbra {
namespace {

std::string_view PairSeparator(std::string_view given) { return given.empty() ? ";" : given; }

std::string_view KeySeparator(std::string_view given) { return given.empty() ? ":" : given; }

/// Keeps the calling thread in the "C" locale: a window system sets the user's, which may write decimal commas.
class ScopedPlainLocale {
 public:
  ScopedPlainLocale() {
    static const locale_t plain = newlocale(LC_ALL_MASK, "C", nullptr);
    previous_ = uselocale(plain);
  }
  ScopedPlainLocale(const ScopedPlainLocale&) = delete;
  ScopedPlainLocale& operator=(const ScopedPlainLocale&) = delete;
  ~ScopedPlainLocale() { uselocale(previous_); }

 private:
  locale_t previous_;
};

}  // namespace

bool CTSplitString(std::string_view text, std::string_view separator, std::vector<std::string>* pieces,
                   bool keep_empty) {
  std::vector<std::string> found;
  if (!keep_empty) text = Trim(text);

  for (bool more = !text.empty(); more;) {
    const size_t end = separator.empty() ? text.npos : text.find(separator);
    const std::string_view piece = text.substr(0, end);
    if (keep_empty || !piece.empty()) found.emplace_back(piece);

    more = end != text.npos;
    if (more) text.remove_prefix(end + separator.size());
    if (!keep_empty) text = TrimLeft(text);
  }

  *pieces = std::move(found);
  return !pieces->empty();
}

bool CTSplitString(std::string_view text, std::string_view separator, std::list<std::string>* pieces, bool at_head,
                   bool keep_empty) {
  std::vector<std::string> found;
  CTSplitString(text, separator, &found, keep_empty);
  pieces->assign(found.begin(), found.end());
  if (at_head) pieces->reverse();
  return !pieces->empty();
}

bool CTSplitCoupleString(std::string_view text, std::string_view separator, std::string* first, std::string* second) {
  std::vector<std::string> pieces;
  const bool any = CTSplitString(text, separator, &pieces, true);
  pieces.resize(2);
  *first = std::move(pieces[0]);
  *second = std::move(pieces[1]);
  return any;
}

bool CTUnionString(const std::vector<std::string>& items, std::string_view separator, std::string* text, bool reverse,
                   bool keep_empty) {
  const std::string_view joint = separator.empty() ? std::string_view("\0", 1) : separator;
  std::string joined;
  for (size_t step = 0; step < items.size(); ++step) {
    const std::string& item = items[reverse ? items.size() - 1 - step : step];
    if (item.empty() && !keep_empty) continue;
    joined += item;
    if (step + 1 < items.size()) joined += joint;
  }
  if (separator.empty()) joined += joint;
  *text = std::move(joined);
  return true;
}

bool CTSplitMapString(std::string_view text, std::map<std::string, std::string>* entries,
                      std::string_view pair_separator, std::string_view key_separator) {
  std::vector<std::string> pairs;
  CTSplitString(text, PairSeparator(pair_separator), &pairs);

  entries->clear();
  for (const std::string& pair : pairs) {
    std::string key;
    std::string value;
    CTSplitCoupleString(pair, KeySeparator(key_separator), &key, &value);
    (*entries)[key] = value;
  }
  return !entries->empty();
}

bool CTUnionMapString(const std::map<std::string, std::string>& entries, std::string* text,
                      std::string_view pair_separator, std::string_view key_separator) {
  std::string joined;
  for (const auto& [key, value] : entries) {
    joined.append(key).append(KeySeparator(key_separator)).append(value).append(PairSeparator(pair_separator));
  }
  *text = TrimRight(joined, PairSeparator(pair_separator));
  return !text->empty();
}

std::string CTGetStringPart(std::string_view text, std::string_view separator, bool from_end) {
  const size_t found = from_end ? text.rfind(separator) : text.find(separator);
  if (found == text.npos) return std::string(text);
  const std::string_view part = from_end ? text.substr(found + separator.size()) : text.substr(0, found);
  return std::string(part.empty() ? text : part);
}

bool CTGetStringPart(std::string_view text, std::string_view separator, std::string* part, bool from_end) {
  if (part) *part = CTGetStringPart(text, separator, from_end);
  return true;
}

std::string CTTrimDecimal(std::string_view number) {
  return std::string(Contains(number, ".") ? TrimRight(TrimRight(number, "0"), ".") : number);
}

std::string DecimalText(double value) {
  const std::string text = CTTrimDecimal(fmt::format("{:f}", value));
  return text == "-0" ? "0" : text;
}

std::string CTFormatString(const char* format, ...) {
  const ScopedPlainLocale plain_locale;
  va_list arguments;

  va_start(arguments, format);
  std::string text(std::max(std::vsnprintf(nullptr, 0, format, arguments), 0), '\0');
  va_end(arguments);

  va_start(arguments, format);
  std::vsnprintf(text.data(), text.size() + 1, format, arguments);
  va_end(arguments);
  return text;
}

}  // namespace lumbra
