#pragma once

#include <optional>

namespace lumbra {

/// A moment by calendar and clock, in no particular time zone.
struct CivilTime {
  int year = 1899;
  int month = 12;
  int day = 30;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;

  friend bool operator==(const CivilTime&, const CivilTime&) = default;
};

// An automation date counts days since 1899-12-30, to the second, for the years 100 to 9999. Before that day the whole
// days count backwards, but the fraction still counts forwards from midnight.

/// Nothing for a moment that does not exist.
std::optional<double> ToAutomationDate(const CivilTime& time);
std::optional<CivilTime> FromAutomationDate(double date);

}  // namespace lumbra
