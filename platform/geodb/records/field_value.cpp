/*
 * Converts field values to numbers, texts and calendar structs, and back. Dates and times are kept
 * as text: the ValueOf overloads check a struct and print it, while MomentOf parses text with
 * helpers that each take their part off the front of one shared view. Both directions pass through
 * CivilTime and Exists, so an impossible date yields null or nothing instead of a text.
 */
#include "platform/geodb/records/field_value.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "platform/object/text.h"

namespace lumbra {
namespace {

constexpr int kMillisecondsPerSecond = 1000;

// A millisecond of 1000 would print as four digits and spoil the three-digit fraction, so it is
// refused here.
bool Exists(const CivilTime& time) { return ToAutomationDate(time) && time.millisecond < kMillisecondsPerSecond; }

std::string DateText(const CivilTime& time) {
  return fmt::format("{:04}-{:02}-{:02}", time.year, time.month, time.day);
}

std::string TimeText(const CivilTime& time) {
  return fmt::format("{:02}:{:02}:{:02}.{:03}", time.hour, time.minute, time.second, time.millisecond);
}

/// Takes the digits that the text starts with.
std::optional<int> TakeNumber(std::string_view& text) {
  const std::string_view digits = text.substr(0, text.find_first_not_of("0123456789"));
  text.remove_prefix(digits.size());
  return digits.empty() ? std::nullopt : std::optional(LeadingInteger(digits));
}

/// Takes one of the separators and the number behind it, or nothing.
bool TakePart(std::string_view& text, std::string_view separators, int& part) {
  if (text.empty() || separators.find(text.front()) == separators.npos) return false;

  // Works on a copy, so that a separator without digits behind it leaves both the text and the
  // part untouched.
  std::string_view rest = text.substr(1);
  const std::optional<int> number = TakeNumber(rest);
  if (!number) return false;
  part = *number;
  text = rest;
  return true;
}

/// Takes ":minute[:second[.fraction]]".
bool TakeClock(std::string_view& text, CivilTime& time) {
  if (!TakePart(text, ":", time.minute)) return false;
  if (!TakePart(text, ":", time.second) || !text.starts_with('.')) return true;

  text.remove_prefix(1);
  const std::string_view before = text;
  TakeNumber(text);
  // Pads the digits with zeros and keeps three: ".5" becomes "5000" and then 500, and ".123456"
  // gives 123.
  time.millisecond = LeadingInteger((std::string(before.substr(0, before.size() - text.size())) + "000").substr(0, 3));
  return true;
}

}  // namespace

std::optional<double> NumberOf(const FieldValue& value) {
  if (const auto* integer = std::get_if<int64_t>(&value)) return static_cast<double>(*integer);
  if (const auto* real = std::get_if<double>(&value)) return *real;
  if (const auto* text = std::get_if<std::string>(&value)) return ParseDouble(*text);
  return std::nullopt;
}

std::string TextOf(const FieldValue& value) {
  if (const auto* integer = std::get_if<int64_t>(&value)) return fmt::to_string(*integer);
  if (const auto* real = std::get_if<double>(&value)) return fmt::to_string(*real);
  return IsNull(value) ? std::string() : std::get<std::string>(value);
}

double RoundToSingle(double number) {
  // Written as a negation so that NaN, for which every comparison is false, is returned as it is.
  // Numbers beyond the float range are too, because converting those is undefined.
  if (!(std::abs(number) <= std::numeric_limits<float>::max())) return number;
  // The detour through text drops the noise: 0.1f cast straight to double would be 0.10000000149.
  return LeadingDouble(fmt::to_string(static_cast<float>(number)));
}

std::partial_ordering CompareValues(const FieldValue& a, const FieldValue& b) {
  const auto is_number = [](const FieldValue& v) { return !IsNull(v) && !std::holds_alternative<std::string>(v); };
  // Variants of different types compare by index, which would put the integer 5 before the
  // fraction 2.5. Two integers skip this branch, since doubles cannot tell all of them apart
  // beyond 2^53.
  if (a.index() != b.index() && is_number(a) && is_number(b)) return *NumberOf(a) <=> *NumberOf(b);
  return a <=> b;
}

TIMESTAMPstruct TimeStampOf(const CivilTime& time) {
  const auto part = [](int number) { return static_cast<uint16_t>(number); };
  return {static_cast<int16_t>(time.year),
          part(time.month),
          part(time.day),
          part(time.hour),
          part(time.minute),
          part(time.second),
          static_cast<uint32_t>(time.millisecond)};
}

CivilTime CivilTimeOf(const TIMESTAMPstruct& moment) {
  return {moment.year,
          moment.month,
          moment.day,
          moment.hour,
          moment.minute,
          moment.second,
          static_cast<int>(moment.fraction)};
}

FieldValue ValueOf(const DATEstruct& date) {
  const CivilTime time{date.year, date.month, date.day};
  return Exists(time) ? FieldValue(DateText(time)) : FieldValue();
}

FieldValue ValueOf(const TIMEstruct& clock) {
  constexpr int kLastMillisecond = 60 * kMillisecondsPerSecond - 1;
  if (!(clock.second >= 0 && clock.second < 60)) return {};

  // 59.9996 seconds round to 60000 milliseconds; the cap makes that 59999, so the text never shows
  // second 60.
  const int milliseconds = std::min<int>(std::lround(clock.second * kMillisecondsPerSecond), kLastMillisecond);
  const CivilTime time{.hour = clock.hour,
                       .minute = clock.minute,
                       .second = milliseconds / kMillisecondsPerSecond,
                       .millisecond = milliseconds % kMillisecondsPerSecond};
  return Exists(time) ? FieldValue(TimeText(time)) : FieldValue();
}

FieldValue ValueOf(const TIMESTAMPstruct& moment) {
  const CivilTime time = CivilTimeOf(moment);
  // A fraction of 0xFFFFFFFF turns into -1 as an int, which an upper limit alone would let pass.
  return time.millisecond >= 0 && Exists(time) ? FieldValue(DateText(time) + 'T' + TimeText(time) + 'Z') : FieldValue();
}

std::optional<TIMESTAMPstruct> MomentOf(const FieldValue& value) {
  const auto* whole = std::get_if<std::string>(&value);
  std::string_view text = whole ? Trim(*whole) : "";
  // Null and numeric values were turned into an empty text, so they end here.
  const std::optional<int> first = TakeNumber(text);
  if (!first) return std::nullopt;

  CivilTime time;
  // What follows the first number decides its meaning: in "08:30" it is an hour, in "2024-05-01" a
  // year.
  bool has_clock = text.starts_with(':');
  if (has_clock) {
    time.hour = *first;
  } else {
    time.year = *first;
    if (!TakePart(text, "-/", time.month) || !TakePart(text, "-/", time.day)) return std::nullopt;
    has_clock = TakePart(text, "T ", time.hour);
  }
  // Once an hour is read, minutes are required: "2024-05-01T10" gives nothing.
  if (has_clock && !TakeClock(text, time)) return std::nullopt;

  // A zone may follow a clock but does not shift it: "2024-05-01T10:00+08:00" is read as 10:00.
  // After a date alone nothing may be left.
  const bool only_zone_left =
      text.empty() || (has_clock && (text == "Z" || text.front() == '+' || text.front() == '-'));
  return only_zone_left && Exists(time) ? std::optional(TimeStampOf(time)) : std::nullopt;
}

}  // namespace lumbra
