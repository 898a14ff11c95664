/*
 * Builds time stamps from dates, times, automation dates and clock seconds, and converts them
 * back, with -1 cast to a part's type as the mark of a blank part. The conversions that need a
 * whole moment go through ToTimeStamp, which fills the blanks in a copy. ToDateField and
 * ToTimeField skip that step and pass the blanks on.
 */
#include "common/data/fields/time_stamp.h"

#include "platform/os/clock.h"

namespace lumbra {
namespace {

constexpr int kTmFirstYear = 1900;

template <class Part>
constexpr Part kBlank = static_cast<Part>(-1);

template <class Part>
void FillIfBlank(Part& part, int value) {
  if (part == kBlank<Part>) part = static_cast<Part>(value);
}

}  // namespace

CQelTimeStamp::CQelTimeStamp(const DATEstruct& date) : CQelTimeStamp() {
  if (date != DATEstruct{}) *this = CQelTimeStamp(CivilTime{date.year, date.month, date.day});
}

CQelTimeStamp::CQelTimeStamp(const TIMEstruct& time) : CQelTimeStamp() {
  hour = static_cast<uint16_t>(time.hour);
  minute = static_cast<uint16_t>(time.minute);
  // Written as a negation so that NaN fails too. Such a second stays blank, while 12.25 gives
  // second 12 and fraction 250.
  if (!(time.second >= 0 && time.second < kBlank<uint16_t>)) return;

  second = static_cast<uint16_t>(time.second);
  fraction = static_cast<uint32_t>((time.second - second) * 1000);
}

CQelTimeStamp CQelTimeStamp::FromAutomationDate(double date) {
  const std::optional<CivilTime> time = lumbra::FromAutomationDate(date);
  return time ? CQelTimeStamp(*time) : CQelTimeStamp();
}

CQelTimeStamp CQelTimeStamp::FromTime(std::time_t seconds_since_1970) {
  const CivilTime time = ToLocalTime(seconds_since_1970);
  return lumbra::ToAutomationDate(time) ? CQelTimeStamp(time) : CQelTimeStamp();
}

TIMESTAMPstruct CQelTimeStamp::Blank() {
  constexpr uint16_t kNone = kBlank<uint16_t>;
  return {-1, kNone, kNone, kNone, kNone, kNone, kBlank<uint32_t>};
}

void CQelTimeStamp::FillBlanks() {
  // The clock is read once, so that parts filled together belong to the same moment.
  const CivilTime now = LocalNow();
  FillIfBlank(year, now.year);
  FillIfBlank(month, now.month);
  FillIfBlank(day, now.day);
  FillIfBlank(hour, now.hour);
  FillIfBlank(minute, now.minute);
  FillIfBlank(second, now.second);
  FillIfBlank(fraction, now.millisecond);
}

TIMESTAMPstruct CQelTimeStamp::ToTimeStamp() const {
  CQelTimeStamp filled = *this;
  filled.FillBlanks();
  return filled;
}

std::tm CQelTimeStamp::ToTm() const {
  const CivilTime t = ToCivilTime();
  // tm counts months from 0 and years from 1900, so March 2024 is 2 and 124; the -1 leaves
  // daylight saving to mktime.
  return {.tm_sec = t.second,
          .tm_min = t.minute,
          .tm_hour = t.hour,
          .tm_mday = t.day,
          .tm_mon = t.month - 1,
          .tm_year = t.year - kTmFirstYear,
          .tm_isdst = -1};
}

std::time_t CQelTimeStamp::ToTime() const {
  std::tm local = ToTm();
  return std::mktime(&local);
}

std::optional<double> CQelTimeStamp::ToAutomationDate() const { return lumbra::ToAutomationDate(ToCivilTime()); }

DATEstruct CQelTimeStamp::ToDateField() const { return {year, static_cast<int8_t>(month), static_cast<int8_t>(day)}; }

TIMEstruct CQelTimeStamp::ToTimeField() const {
  // A blank second needs its own case, since it would otherwise widen to 65535.0 and not to -1.
  return {static_cast<int8_t>(hour), static_cast<int8_t>(minute), second == kBlank<uint16_t> ? -1.0 : second};
}

}  // namespace lumbra
