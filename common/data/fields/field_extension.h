#pragma once

#include <string_view>

#include "platform/geodb/records/record.h"
#include "platform/object/variant.h"

// A field's extension head, and its value in a record, as variants of the type that goes with the field's. Dates and
// times come as VT_R8 automation dates. Everything fails for a field that does not exist.

namespace lumbra {

/// Names a field by its number or by its name.
class FieldKey {
 public:
  FieldKey(int32_t index) : index_(index) {}
  FieldKey(std::string_view name) : name_(name) {}
  FieldKey(const char* name) : name_(name) {}

  /// -1 when the structure is null or lacks the field.
  int32_t IndexIn(const CATT_STRU* structure) const;

 private:
  int32_t index_ = -1;
  std::string_view name_;
};

enum class ExtValue : int16_t { kMinimum = 0, kMaximum = 1, kDefault = 2 };

// Whether the field may be null, and its domain. A field without an extension head answers true and 0, and setting
// those gives it none.
bool CSGetFieldExtHead(const CATT_STRU* structure, FieldKey field);
bool CSSetFieldExtHead(CATT_STRU* structure, FieldKey field, bool nullable);
int32_t CSGetFieldExtDomain(const CATT_STRU* structure, FieldKey field);
bool CSSetFieldExtDomain(CATT_STRU* structure, FieldKey field, int32_t domain_id);

/// When the field has no such value: false, and the empty value of its type, which for a date is now.
bool CSGetFieldExtValue(const CATT_STRU* structure, FieldKey field, ExtValue which, Variant* out);
/// An empty, null or error value removes it. Numbers kept as text, and binary fields, can have none.
bool CSSetFieldExtValue(CATT_STRU* structure, FieldKey field, ExtValue which, const Variant& value);
inline bool CSSetFieldExtValueByName(CATT_STRU* structure, std::string_view name, ExtValue which,
                                     const Variant& value) {
  return CSSetFieldExtValue(structure, name, which, value);
}

/// A null value reads as the field's default.
bool CSGetRecordFieldValue(const CATT_STRU* structure, const RecordBuffer* values, FieldKey field, Variant* out,
                           bool* is_null = nullptr);
bool CSSetRecordFieldValue(const CATT_STRU* structure, RecordBuffer* values, FieldKey field, const Variant& value);

}  // namespace lumbra
