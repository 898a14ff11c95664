#include "platform/object/variant.h"

#include <fmt/format.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/object/date.h"
#include "platform/object/text.h"

namespace lumbra {
namespace {

// Currency is stored as a whole number of these units: 1.5 is 15000.
constexpr double kCurrencyUnits = 10000;

struct IntegerRange {
  int64_t lowest;
  int64_t highest;
};

template <class Integer>
constexpr IntegerRange kRangeOf{std::numeric_limits<Integer>::min(), std::numeric_limits<Integer>::max()};

// Also decides what IsInteger accepts. Booleans and currency use `integer_` too but have no range
// here, as they convert by rules of their own.
std::optional<IntegerRange> RangeOf(VarType type) {
  switch (type) {
    case VT_I1:
      return kRangeOf<int8_t>;
    case VT_UI1:
      return kRangeOf<uint8_t>;
    case VT_I2:
      return kRangeOf<int16_t>;
    case VT_UI2:
      return kRangeOf<uint16_t>;
    case VT_I4:
    case VT_INT:
      return kRangeOf<int32_t>;
    case VT_UI4:
    case VT_UINT:
      return kRangeOf<uint32_t>;
    case VT_I8:
      return kRangeOf<int64_t>;
    case VT_UI8:
      // Values travel as int64_t, so the upper half of the unsigned range cannot be held.
      return IntegerRange{0, kRangeOf<int64_t>.highest};
    default:
      return std::nullopt;
  }
}

std::optional<int64_t> Round(std::optional<double> value) {
  constexpr double kLimit = 0x1p63;
  // The negated test also refuses NaN. The upper limit is exclusive because 2^63 is one more than
  // int64_t holds, and casting it would be undefined.
  if (!value || !(*value >= -kLimit && *value < kLimit)) return std::nullopt;
  // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
  return static_cast<int64_t>(std::nearbyint(*value));
}

std::optional<std::string> FormatDate(double date) {
  const std::optional<CivilTime> t = FromAutomationDate(date);
  if (!t) return std::nullopt;
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", t->year, t->month, t->day, t->hour, t->minute, t->second);
}

std::optional<double> ParseDate(const std::string& text) {
  CivilTime t;
  const int fields = std::sscanf(text.c_str(), "%4d%*1[-/]%2d%*1[-/]%2d %2d:%2d:%2d", &t.year, &t.month, &t.day,
                                 &t.hour, &t.minute, &t.second);
  // The skipped separators are not counted, so 3 means a full date and the time may be missing.
  // "2024-01" gives 2 and is refused.
  return fields >= 3 ? ToAutomationDate(t) : std::nullopt;
}

template <class Value, class Make>
std::optional<Variant> Wrap(const std::optional<Value>& value, Make make) {
  return value ? std::optional<Variant>(make(*value)) : std::nullopt;
}

}  // namespace

// Does not check that `value` fits `type`; ConvertTo does so before it calls.
Variant Variant::OfInteger(VarType type, int64_t value) {
  Variant result;
  result.type_ = type;
  result.integer_ = value;
  return result;
}

Variant Variant::OfReal(VarType type, double value) {
  Variant result;
  result.type_ = type;
  result.real_ = value;
  return result;
}

Variant Variant::OfBytes(VarType type, std::string_view bytes) {
  Variant result;
  result.type_ = type;
  result.text_ = bytes;
  return result;
}

Variant Variant::OfObject(VarType type, IUnknown* object) {
  Variant result;
  result.type_ = type;
  result.object_ = object;
  return result;
}

bool Variant::IsInteger() const { return !address_type_ && RangeOf(type_); }

// Takes the low bits of the stored form, so a real is not rounded: 0.1 as VT_R4 has the bits
// 0x3DCCCCCD and gives 0xCCCD, which is -13107.
int16_t Variant::Low16() const {
  if (type_ == VT_R4) return static_cast<int16_t>(std::bit_cast<uint32_t>(static_cast<float>(real_)));
  if (type_ == VT_R8 || type_ == VT_DATE) return static_cast<int16_t>(std::bit_cast<uint64_t>(real_));
  return static_cast<int16_t>(integer_);
}

std::optional<bool> Variant::ToBool() const {
  if (type_ == VT_BSTR && EqualsNoCase(Trim(text_), "true")) return true;
  if (type_ == VT_BSTR && EqualsNoCase(Trim(text_), "false")) return false;
  // Other text must spell a number: "0" is false, "-2" is true and "abc" has no value.
  const std::optional<double> number = ToDouble();
  return number ? std::optional(*number != 0) : std::nullopt;
}

std::optional<int32_t> Variant::ToInt32() const {
  const std::optional<int64_t> value = ToInt64();
  return value && std::in_range<int32_t>(*value) ? std::optional(static_cast<int32_t>(*value)) : std::nullopt;
}

std::optional<int64_t> Variant::ToInt64() const {
  if (IsInteger()) return integer_;
  if (type_ == VT_BSTR) {
    // Whole numbers in text avoid `double`, which cannot hold every integer above 2^53. "2.5"
    // fails here and is rounded to 2 below.
    if (const std::optional<int64_t> exact = ParseInteger(text_)) return exact;
  }
  return Round(ToDouble());
}

std::optional<double> Variant::ToDouble() const {
  if (IsInteger() || type_ == VT_BOOL || type_ == VT_EMPTY) return static_cast<double>(integer_);
  if (type_ == VT_R4 || type_ == VT_R8 || type_ == VT_DATE) return real_;
  if (type_ == VT_CY) return static_cast<double>(integer_) / kCurrencyUnits;
  if (type_ == VT_BSTR) return ParseDouble(text_);
  return std::nullopt;
}

std::optional<std::string> Variant::ToText() const {
  if (type_ == VT_BSTR || type_ == VT_EMPTY) return text_;
  if (IsInteger() || type_ == VT_BOOL) return std::to_string(integer_);
  if (type_ == VT_R4) return fmt::format("{:.7G}", real_);
  // Fifteen digits hide the binary remainder, so the sum of 0.1 and 0.2 prints as 0.3.
  if (type_ == VT_R8 || type_ == VT_CY) return fmt::format("{:.15G}", *ToDouble());
  if (type_ == VT_DATE) return FormatDate(real_);
  return std::nullopt;
}

std::optional<Variant> Variant::ConvertTo(VarType type) const {
  if (type == type_) return *this;
  if (const std::optional<IntegerRange> range = RangeOf(type)) {
    const std::optional<int64_t> value = ToInt64();
    // Narrowing is refused, not wrapped: 300 does not become a VT_UI1.
    if (!value || *value < range->lowest || *value > range->highest) return std::nullopt;
    return OfInteger(type, *value);
  }

  const std::optional<double> number = ToDouble();
  switch (type) {
    case VT_EMPTY:
      return Variant();
    case VT_NULL:
      return Null();
    case VT_BOOL:
      return Wrap(ToBool(), Bool);
    case VT_BSTR:
      return Wrap(ToText(), Text);
    case VT_R8:
      return Wrap(number, R8);
    case VT_R4:
      // Casting a double beyond the range of float is undefined, so 1e39 is refused first.
      if (!number || std::abs(*number) > std::numeric_limits<float>::max()) return std::nullopt;
      return R4(static_cast<float>(*number));
    case VT_CY:
      if (!number) return std::nullopt;
      // 1.23456 becomes 12346 units; a product outside the range of int64_t gives no value.
      return Wrap(Round(*number * kCurrencyUnits), [](int64_t units) { return OfInteger(VT_CY, units); });
    case VT_DATE:
      // A number is taken as the date value itself, even when text spells it. "2024-01-05" is no
      // number and so reaches ParseDate.
      return Wrap(number ? number : ParseDate(text_), Date);
    case VT_UNKNOWN:
    case VT_DISPATCH:
      if (type_ != VT_UNKNOWN && type_ != VT_DISPATCH) return std::nullopt;
      return OfObject(type, object_.get());
    default:
      return std::nullopt;
  }
}

// Types must match, so 1 as VT_I4 differs from 1 as VT_I2. Objects compare by identity, whichever
// interface each variant holds, and two null objects are equal.
bool operator==(const Variant& a, const Variant& b) {
  return a.type_ == b.type_ && a.integer_ == b.integer_ && a.real_ == b.real_ && a.text_ == b.text_ &&
         a.address_ == b.address_ && IsSameObject(a.object_.get(), b.object_.get());
}

}  // namespace lumbra
