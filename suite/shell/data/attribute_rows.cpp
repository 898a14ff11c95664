/*
 * Selects a class's objects once, keeps their IDs, and reads attribute values only when a cell
 * asks for them. A row is an index into the shown IDs, so whatever changes that list must also
 * drop the records cached by row. Edits go through a class object that the caller supplies, not
 * through the set used for reading.
 */
#include "suite/shell/data/attribute_rows.h"

#include <fmt/format.h>

#include <unordered_set>

#include "platform/geodb/classes/table_class.h"
#include "platform/geodb/sets/sets.h"
#include "suite/shell/data/field_list.h"

namespace lumbra {
namespace {

constexpr size_t kMostRecentRows = 512;

}  // namespace

AttributeRows::AttributeRows(CStoredCls& cls, std::string_view condition)
    : objects_(MakeSetFor(cls.GetSpaceType())), class_kind_(cls.GetSpaceType()) {
  CATT_STRU structure;
  // Any failure here leaves the IDs and columns empty, so RowCount() is 0.
  if (!objects_ || !cls.AttSelect(condition, objects_.get()) || !objects_->att_GetStru(&structure)) return;

  all_ids_ = objects_->ListIDs();
  ids_ = all_ids_;
  columns_ = ShownFieldsOf(structure);
}

void AttributeRows::ShowOnly(const std::optional<std::vector<ObjectId>>& ids) {
  // Row numbers are about to mean other objects.
  recent_.clear();
  if (!ids) {
    ids_ = all_ids_;
    return;
  }
  const std::unordered_set<ObjectId> wanted(ids->begin(), ids->end());
  ids_.clear();
  // Filtering the full list keeps its order and drops unknown IDs: with 3, 5, 9 in all, asking for
  // 9, 3, 7 shows 3, 9.
  std::ranges::copy_if(all_ids_, std::back_inserter(ids_), [&](ObjectId id) { return wanted.contains(id); });
}

std::unique_ptr<CObjectSet> AttributeRows::SetOf(std::span<const int> rows) const {
  std::unique_ptr<CObjectSet> set = MakeSetFor(class_kind_);
  std::vector<ObjectId> kept;
  for (const int row : rows) kept.push_back(IdOf(row));
  if (!set || !set->CopySet(objects_.get()) || !set->UpdateSet(kept)) return nullptr;
  return set;
}

std::string AttributeRows::TextAt(int row, int column) {
  if (!recent_.contains(row)) {
    // The cache is emptied as a whole: with 512 rows held, reading another leaves just that one.
    if (recent_.size() >= kMostRecentRows) recent_.clear();
    objects_->att_Get(IdOf(row), &recent_[row]);
  }

  const CFIELD_HEAD& head = columns_[column];
  const FieldValue& value = recent_[row].Get(head.name);
  return HoldsBytes(head.type) && !IsNull(value) ? "(二进制数据)" : head.Format(value);
}

std::string AttributeRows::Write(CStoredCls& cls, int row, int column, const std::string& text) {
  const CFIELD_HEAD& head = columns_[column];
  auto* const table = dynamic_cast<CTableCls*>(&cls);
  if (!table || HoldsBytes(head.type)) return "该字段不能在属性表中修改。";

  CRecord record(CATT_STRU{head});
  if (!record.Set(0, text)) return fmt::format("“{}”不是有效的{}值。", text, FieldTypeName(head.type));
  // Set can succeed with a text cut to the field's size, so the stored text is compared with the
  // typed one.
  if (head.type == FieldType::kText && TextOf(record.Get(0)) != text) {
    return fmt::format("“{}”最多容纳 {} 个字节，一个汉字占两个。", head.name, TextCapacityOf(head));
  }

  // Dropped before the update, so the next TextAt reads the row again whether or not storing
  // succeeds.
  recent_.erase(row);
  const bool stored = table->att_Update(IdOf(row), record) && table->CommitFile();
  return stored ? "" : "无法保存修改\n" + LastGeodbError().reason;
}

}  // namespace lumbra
