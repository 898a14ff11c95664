#pragma once

#include <ctime>
#include <optional>

#include "platform/geodb/records/field_value.h"
#include "platform/object/date.h"

namespace lumbra {

/// A date and a time of which any part may be blank. A conversion that needs every part takes the blank ones from the
/// local clock. What cannot be converted into a time stamp gives the blank one.
class CQelTimeStamp : public TIMESTAMPstruct {
 public:
  CQelTimeStamp() : TIMESTAMPstruct(Blank()) {}
  explicit CQelTimeStamp(const TIMESTAMPstruct& moment) : TIMESTAMPstruct(moment) {}
  explicit CQelTimeStamp(const CivilTime& time) : TIMESTAMPstruct(TimeStampOf(time)) {}
  /// At midnight.
  explicit CQelTimeStamp(const DATEstruct& date);
  /// With a blank date.
  explicit CQelTimeStamp(const TIMEstruct& time);
  static CQelTimeStamp FromAutomationDate(double date);
  /// In the local time zone.
  static CQelTimeStamp FromTime(std::time_t seconds_since_1970);

  static TIMESTAMPstruct Blank();
  void SetBlank() { *this = {}; }
  void FillBlanks();

  TIMESTAMPstruct ToTimeStamp() const;
  CivilTime ToCivilTime() const { return CivilTimeOf(ToTimeStamp()); }
  std::tm ToTm() const;
  std::time_t ToTime() const;
  /// Nothing for a moment that does not exist.
  std::optional<double> ToAutomationDate() const;

  // Here blank parts stay blank, and the fraction is dropped.
  DATEstruct ToDateField() const;
  TIMEstruct ToTimeField() const;
};

}  // namespace lumbra
