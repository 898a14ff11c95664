#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "platform/object/date.h"

namespace lumbra {

/// The value of one field: null, a whole number, a fraction, or text. Binary data, dates and times are texts too.
using FieldValue = std::variant<std::monostate, int64_t, double, std::string>;

inline bool IsNull(const FieldValue& value) { return value.index() == 0; }

/// Nothing for null, and for a text that is no number.
std::optional<double> NumberOf(const FieldValue& value);

/// Empty for null. A number has just the digits that give it back.
std::string TextOf(const FieldValue& value);

/// The shortest decimal number that is the same in single precision: 0.1 for 0.1f. Float fields hold these.
double RoundToSingle(double number);

/// Null sorts before numbers, and numbers before texts.
std::partial_ordering CompareValues(const FieldValue& a, const FieldValue& b);

/// A part that holds -1 is blank.
struct TIMESTAMPstruct {
  int16_t year = 0;
  uint16_t month = 0;
  uint16_t day = 0;
  uint16_t hour = 0;
  uint16_t minute = 0;
  uint16_t second = 0;
  uint32_t fraction = 0;  ///< Milliseconds.

  friend bool operator==(const TIMESTAMPstruct&, const TIMESTAMPstruct&) = default;
};

TIMESTAMPstruct TimeStampOf(const CivilTime& time);
CivilTime CivilTimeOf(const TIMESTAMPstruct& moment);

/// The null date unless set.
struct DATEstruct {
  int16_t year = -1;
  int8_t month = -1;
  int8_t day = -1;

  friend bool operator==(const DATEstruct&, const DATEstruct&) = default;
};

/// The null time unless set.
struct TIMEstruct {
  int8_t hour = -1;
  int8_t minute = -1;
  double second = -1;

  friend bool operator==(const TIMEstruct&, const TIMEstruct&) = default;
};

// The values of date, time and time-stamp fields, in the forms of ISO 8601. One that does not exist gives null.
FieldValue ValueOf(const DATEstruct& date);
FieldValue ValueOf(const TIMEstruct& time);
FieldValue ValueOf(const TIMESTAMPstruct& moment);

/// Reads a date, a time or both. A date alone is at midnight; a time alone is on 1899-12-30.
std::optional<TIMESTAMPstruct> MomentOf(const FieldValue& value);

}  // namespace lumbra
