#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/geodb/records/record.h"

namespace lumbra {

/// `value` of field `from` as field `to` holds it: by way of its text where the types differ. None where it does not
/// convert.
std::optional<FieldValue> ConvertForField(const CFIELD_HEAD& from, const CFIELD_HEAD& to, const FieldValue& value);

/// Copies records from one structure into another. Fields are paired once, by name or by a field map. A value goes
/// through its text unless both fields have the same type and length. A field that gets no value gets its default.
class CQelRecordMap {
 public:
  /// Both structures must outlive the map. A field map reads "source:destination|source:destination", and leaves out
  /// the fields that it does not list. So does a `skip_mask` other than 0, for source fields that have all its flags.
  CQelRecordMap(const CATT_STRU& source, const CATT_STRU& destination, std::string_view field_map = {},
                uint16_t skip_mask = 0);

  /// True: a field that cannot be copied gets its default.
  bool Copy(const RecordBuffer& source, RecordBuffer* destination) const;
  /// Answers `destination`, which must have the destination structure.
  CRecord* Copy(const CRecord& source, CRecord* destination) const;

 private:
  struct Pair {
    size_t source;
    size_t destination;
  };

  const CATT_STRU& source_;
  const CATT_STRU& destination_;
  RecordBuffer defaults_;
  std::vector<Pair> direct_;
  std::vector<Pair> converted_;  ///< Written last, so they win where two fields name one destination.
};

/// The copy as other libraries hold it, which answers true for either form.
class CQelRecordCopyer {
 public:
  CQelRecordCopyer(const CATT_STRU& source, const CATT_STRU& destination, std::string_view field_map = {},
                   uint16_t skip_mask = 0)
      : map_(source, destination, field_map, skip_mask) {}
  virtual ~CQelRecordCopyer() = default;

  bool Copy(const RecordBuffer& source, RecordBuffer* destination) const { return map_.Copy(source, destination); }
  bool Copy(const CRecord& source, CRecord* destination) const { return map_.Copy(source, destination) != nullptr; }

 private:
  CQelRecordMap map_;
};

}  // namespace lumbra
