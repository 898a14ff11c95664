/*
 * Holds the fields of a class while they are edited, and writes them back as a whole. The
 * constructor keeps the stored structure in stored_, which no method alters, and copies its shown
 * fields to rows_, where the edits take place. FieldsAtRisk compares the two and WriteTo merges
 * them, pairing fields by name; this works because Rename refuses stored fields. The class itself
 * is untouched until WriteTo.
 */
#include "suite/shell/data/field_list.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "platform/geodb/classes/table_class.h"
#include "platform/object/text.h"

namespace lumbra {
namespace {

// A length of 0 means no limit, so it takes any text, but an unlimited field fits just another
// unlimited one. From 21 to 31 nothing is lost; from 0 to 31 something may be.
bool LosesNothing(const CFIELD_HEAD& from, const CFIELD_HEAD& to) {
  const bool has_room = to.length == 0 || (from.length != 0 && to.length >= from.length);
  return from.type == to.type && has_room;
}

}  // namespace

std::span<const FieldType> OfferedFieldTypes() {
  using enum FieldType;
  static constexpr FieldType kTypes[] = {kText,  kByte,   kBool, kShort, kLong,      kInt64,
                                         kFloat, kDouble, kDate, kTime,  kTimeStamp, kBlob};
  return kTypes;
}

std::string_view FieldTypeName(FieldType type) {
  constexpr std::string_view kByType[] = {"字符串",   "字节型", "布尔型", "短整型", "长整型", "64 位整型", "浮点型",
                                          "双精度型", "数值型", "日期型", "时间型", "时间戳", "二进制",    "大二进制"};
  if (type == FieldType::kAddress) return "地址";
  // The enumerator's value is the index, so the table must keep the order of FieldType.
  return static_cast<size_t>(type) < std::size(kByType) ? kByType[static_cast<size_t>(type)] : "多媒体";
}

FieldList::FieldList(const CATT_STRU& stored) : stored_(stored) {
  for (const CFIELD_HEAD& head : ShownFieldsOf(stored)) rows_.push_back({head, /*stored=*/true});
}

void FieldList::Append() {
  std::string name;
  // Takes the lowest free number: with 字段1 and 字段3 taken, the new field is 字段2.
  for (int number = 1; name.empty() || IsTaken(name); ++number) name = fmt::format("字段{}", number);
  rows_.push_back({CFIELD_HEAD::Of(name, FieldType::kText)});
  changed_ = true;
}

void FieldList::Remove(int row) {
  rows_.erase(rows_.begin() + row);
  changed_ = true;
}

bool FieldList::Rename(int row, std::string_view typed) {
  const std::string_view name = Trim(typed);
  // Names compare without case, so a row may find itself; that lets "abc" become "ABC".
  if (IsStored(row) || name.empty() || (IsTaken(name) && Find(name) != &rows_[row].head)) return false;

  Change(row).name = name;
  return true;
}

void FieldList::SetAlias(int row, std::string_view alias) {
  CFIELD_HEAD& head = Change(row);
  if (!head.extension) head.extension = CExtFIELD_HEAD{.type = head.type};
  head.extension->alias = Trim(alias);
}

void FieldList::SetType(int row, FieldType type) {
  CFIELD_HEAD& head = Change(row);
  // Copied out first, because the whole head is replaced below and the alias must outlive that.
  const std::string alias = AliasOf(head);
  const CFIELD_HEAD* const stored = stored_.Field(stored_.FieldIndex(head.name));

  // Limits and defaults were given for the earlier type, so they go with it.
  CFIELD_HEAD retyped = stored && stored->type == type ? *stored : CFIELD_HEAD::Of(head.name, type);
  retyped.id = head.id;
  retyped.flags = head.flags;
  head = retyped;
  if (alias != AliasOf(head)) SetAlias(row, alias);
}

void FieldList::SetTextCapacity(int row, int bytes) {
  CFIELD_HEAD& head = Change(row);
  // The length is one more than the capacity: 20 bytes give width 20 and length 21. The upper
  // bound of 32766 keeps that sum within int16_t, and the lower bound of 1 keeps the length from
  // becoming 0, no limit.
  head.width = static_cast<int16_t>(std::clamp(bytes, 1, std::numeric_limits<int16_t>::max() - 1));
  head.length = static_cast<int16_t>(head.width + 1);
}

std::vector<std::string> FieldList::FieldsAtRisk() const {
  std::vector<std::string> names;
  for (const CFIELD_HEAD& stored : ShownFieldsOf(stored_)) {
    const CFIELD_HEAD* const kept = Find(stored.name);
    if (!kept || !LosesNothing(stored, *kept)) names.push_back(stored.name);
  }
  return names;
}

bool FieldList::WriteTo(CTableCls& cls) const {
  CATT_STRU structure;
  // Stored fields keep their order and new ones follow. Hidden fields have no row, so they come
  // straight from stored_; without that test they would be dropped like removed ones.
  for (const CFIELD_HEAD& stored : stored_.fields) {
    if (const CFIELD_HEAD* const kept = IsHidden(stored) ? &stored : Find(stored.name)) structure.AppendFld(*kept);
  }
  for (const Row& row : rows_) {
    if (!row.stored) structure.AppendFld(row.head);
  }
  return cls.att_SetStru(structure) && cls.CommitFile();
}

const CFIELD_HEAD* FieldList::Find(std::string_view name) const {
  const auto found = std::ranges::find_if(rows_, [&](const Row& row) { return EqualsNoCase(row.head.name, name); });
  return found == rows_.end() ? nullptr : &found->head;
}

// The name of a removed field stays taken, since a new one of that name would inherit its values.
bool FieldList::IsTaken(std::string_view name) const { return Find(name) || stored_.FieldIndex(name) >= 0; }

// The reference points into rows_, so it must not be used after a row is added or removed.
CFIELD_HEAD& FieldList::Change(int row) {
  changed_ = true;
  return rows_[row].head;
}

}  // namespace lumbra
