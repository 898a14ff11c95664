#include "suite/shell/data/attribute_rows.h"

#include <fmt/format.h>

#include "platform/geodb/classes/table_class.h"
#include "platform/geodb/sets/sets.h"
#include "suite/shell/data/field_list.h"

namespace lumbra {
namespace {

constexpr size_t kMostRecentRows = 512;

}  // namespace

AttributeRows::AttributeRows(CStoredCls& cls, std::string_view condition) : objects_(MakeSetFor(cls.GetSpaceType())) {
  CATT_STRU structure;
  if (!objects_ || !cls.AttSelect(condition, objects_.get()) || !objects_->att_GetStru(&structure)) return;

  ids_ = objects_->ListIDs();
  columns_ = ShownFieldsOf(structure);
}

std::string AttributeRows::TextAt(int row, int column) {
  if (!recent_.contains(row)) {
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
  if (head.type == FieldType::kText && TextOf(record.Get(0)) != text) {
    return fmt::format("“{}”最多容纳 {} 个字节，一个汉字占两个。", head.name, TextCapacityOf(head));
  }

  recent_.erase(row);
  const bool stored = table->att_Update(IdOf(row), record) && table->CommitFile();
  return stored ? "" : "无法保存修改\n" + LastGeodbError().reason;
}

}  // namespace lumbra
