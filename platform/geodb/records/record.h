#pragma once

#include <memory>

#include "platform/geodb/records/structure.h"

namespace lumbra {

/// The bare values of a record: one for each field of a structure that is kept elsewhere.
using RecordBuffer = std::vector<FieldValue>;

/// The attributes of one object, with their structure. Copies share the structure, and refilling reuses the memory.
class CRecord {
 public:
  CRecord() = default;
  explicit CRecord(const CATT_STRU& structure) { SetStru(structure); }
  CRecord(const CATT_STRU& structure, RecordBuffer values);

  /// Every value becomes null.
  void SetStru(const CATT_STRU& structure);
  /// Like `SetStru` without the copy. Changes nothing when the record shares this structure already.
  void ShareStru(const std::shared_ptr<const CATT_STRU>& structure);

  /// Null until the record has a structure.
  const CATT_STRU* GetStruPtr() const { return structure_.get(); }
  const std::shared_ptr<const CATT_STRU>& shared_structure() const { return structure_; }
  RecordBuffer* GetAttPtr() { return &values_; }
  const RecordBuffer* GetAttPtr() const { return &values_; }

  /// -1 when there is no such field.
  int16_t FieldIndex(std::string_view name) const;

  /// Null also for a field that does not exist.
  const FieldValue& Get(int32_t index) const;
  const FieldValue& Get(std::string_view name) const { return Get(FieldIndex(name)); }

  /// Converts to the field's type. False, and no change, without such a field or when the value does not convert.
  bool Set(int32_t index, const FieldValue& value);
  bool Set(std::string_view name, const FieldValue& value) { return Set(FieldIndex(name), value); }
  bool SetLongVal(std::string_view name, int32_t value) { return Set(name, int64_t{value}); }
  void SetAllNull();

  /// Nothing for a null value or a field that does not exist.
  std::optional<std::string> CvtFldToString(int32_t index) const;
  std::optional<std::string> CvtFldToString(std::string_view name) const { return CvtFldToString(FieldIndex(name)); }

 private:
  std::shared_ptr<const CATT_STRU> structure_;
  RecordBuffer values_;
};

}  // namespace lumbra
