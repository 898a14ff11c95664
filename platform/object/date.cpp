/*
 * Converts between calendar time and automation dates by way of a count of whole days from day
 * zero and a fraction for the time of day.
 */
#include "platform/object/date.h"

#include <chrono>
#include <cmath>

namespace lumbra {
namespace {

using namespace std::chrono;

constexpr double kSecondsPerDay = 86400;
constexpr sys_days kDayZero = 1899y / December / 30;
constexpr double kFirstDay = (sys_days(100y / January / 1) - kDayZero).count();
constexpr double kLastDay = (sys_days(9999y / December / 31) - kDayZero).count();

bool Within(int value, int lowest, int highest) { return value >= lowest && value <= highest; }

}  // namespace

std::optional<double> ToAutomationDate(const CivilTime& time) {
  if (!Within(time.year, 100, 9999) || !Within(time.month, 1, 12) || !Within(time.day, 1, 31)) return std::nullopt;
  if (!Within(time.hour, 0, 23) || !Within(time.minute, 0, 59) || !Within(time.second, 0, 59)) return std::nullopt;
  // Catches what the ranges let through, such as 31 April.
  const year_month_day date = year(time.year) / time.month / time.day;
  if (!date.ok()) return std::nullopt;

  const double whole_days = (sys_days(date) - kDayZero).count();
  const double fraction = (time.hour * 3600 + time.minute * 60 + time.second) / kSecondsPerDay;
  // The fraction moves away from zero on both sides: 06:00 on 1899-12-29 is -1 - 0.25 = -1.25.
  return whole_days < 0 ? whole_days - fraction : whole_days + fraction;
}

std::optional<CivilTime> FromAutomationDate(double date) {
  // The extra day at each end leaves room for the time of day, as the first day at 18:00 lies 0.75
  // below kFirstDay. NaN fails the comparisons and is refused.
  if (!(date > kFirstDay - 1 && date < kLastDay + 1)) return std::nullopt;

  double whole_days = 0;
  const double fraction = std::abs(std::modf(date, &whole_days));
  // Rounding comes before the split into day and clock, so it can carry: 1.999999 rounds to 86400
  // seconds and becomes midnight of 1900-01-01.
  const sys_seconds moment =
      kDayZero + days(static_cast<int>(whole_days)) + seconds(std::lround(fraction * kSecondsPerDay));
  const year_month_day calendar(floor<days>(moment));
  const hh_mm_ss clock(moment - floor<days>(moment));
  return CivilTime{static_cast<int>(calendar.year()),
                   static_cast<int>(static_cast<unsigned>(calendar.month())),
                   static_cast<int>(static_cast<unsigned>(calendar.day())),
                   static_cast<int>(clock.hours().count()),
                   static_cast<int>(clock.minutes().count()),
                   static_cast<int>(clock.seconds().count())};
}

}  // namespace lumbra
