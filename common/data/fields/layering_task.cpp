/*
 * Answers queries about the values of a field in the class last given to SetLayeringData: the
 * extremes come from the class's statistics, the distinct values from a walk over its records.
 */
#include "common/data/fields/layering_task.h"

#include <set>

#include "common/data/classes/data_class.h"
#include "platform/geodb/sets/object_set.h"

namespace lumbra {

bool CQelDataLayeringTask::SetLayeringData(CAttributeSpace* data) {
  data_ = data;
  return data != nullptr;
}

bool CQelDataLayeringTask::GetMaxAndMinValue(std::string_view field, double& smallest, double& largest) const {
  CQelDataCls cls;
  return cls.Attach(data_) && cls.att_GetFldSpcVal(field, CTableCls::Statistic::kMinimum, &smallest) &&
         cls.att_GetFldSpcVal(field, CTableCls::Statistic::kMaximum, &largest);
}

bool CQelDataLayeringTask::GetExistFldVal(std::string_view field, std::vector<std::string>& values) const {
  values.clear();
  CATT_STRU structure;
  if (!data_ || !data_->att_GetStru(&structure)) return false;
  const CFIELD_HEAD* head = structure.Field(structure.FieldIndex(field));
  if (!head) return false;

  // Selecting this one field alone puts it at index 0 of the records read below.
  const CATT_STRU wanted{*head};
  CObjectSet objects;
  if (!data_->att_Select(nullptr, &objects, {.fields = &wanted})) return false;

  std::set<FieldValue> distinct;
  CRecord record;
  int32_t at = objects.MoveFirst();
  for (; at >= 0; at = objects.MoveNext()) {
    if (objects.att_Get(kCurrentObject, &record) && !IsNull(record.Get(0))) distinct.insert(record.Get(0));
  }

  for (const FieldValue& value : distinct) values.push_back(head->Format(value));
  // Any other negative position means that the walk broke off; the values found until then are
  // still in the list.
  return at == kCursorAtEnd;
}

}  // namespace lumbra
