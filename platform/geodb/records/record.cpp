/*
 * Keeps the values of a record in step with its structure. A new structure resets them to one null
 * per field, and Set passes each value through the field head's Convert before storing it.
 */
#include "platform/geodb/records/record.h"

namespace lumbra {

CRecord::CRecord(const CATT_STRU& structure, RecordBuffer values) : CRecord(structure) {
  // Fills a short buffer with nulls and cuts a long one; the values are taken over without
  // conversion.
  values.resize(values_.size());
  values_ = std::move(values);
}

void CRecord::SetStru(const CATT_STRU& structure) { ShareStru(std::make_shared<CATT_STRU>(structure)); }

void CRecord::ShareStru(const std::shared_ptr<const CATT_STRU>& structure) {
  // Compares pointers, so an equal structure held elsewhere still clears the values.
  if (structure_ == structure) return;

  structure_ = structure;
  SetAllNull();
}

int16_t CRecord::FieldIndex(std::string_view name) const {
  return structure_ ? structure_->FieldIndex(name) : int16_t{-1};
}

const FieldValue& CRecord::Get(int32_t index) const {
  static const FieldValue kNull;
  return index >= 0 && index < std::ssize(values_) ? values_[index] : kNull;
}

bool CRecord::Set(int32_t index, const FieldValue& value) {
  const CFIELD_HEAD* head = structure_ ? structure_->Field(index) : nullptr;
  std::optional<FieldValue> converted = head ? head->Convert(value) : std::nullopt;
  if (!converted) return false;

  // GetAttPtr lets callers resize the buffer, so its size is restored before indexing.
  values_.resize(structure_->fields.size());
  values_[index] = std::move(*converted);
  return true;
}

void CRecord::SetAllNull() { values_.assign(structure_ ? structure_->fields.size() : 0, FieldValue()); }

std::optional<std::string> CRecord::CvtFldToString(int32_t index) const {
  const CFIELD_HEAD* head = structure_ ? structure_->Field(index) : nullptr;
  if (!head || IsNull(Get(index))) return std::nullopt;
  return head->Format(Get(index));
}

}  // namespace lumbra
