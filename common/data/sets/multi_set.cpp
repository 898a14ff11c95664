#include "common/data/sets/multi_set.h"

#include <algorithm>
#include <stdexcept>

#include "platform/object/result.h"

namespace lumbra {
namespace {

bool IsLargeObject(FieldType type) { return type >= FieldType::kBlob && type < FieldType::kLastMedia; }

void MergeInto(CATT_STRU& merged, const CATT_STRU& further) {
  for (const CFIELD_HEAD& head : further.fields) {
    CFIELD_HEAD* present = merged.Field(merged.FieldIndex(head.name));
    if (!present) {
      merged.AppendFld(head);
      continue;
    }
    if (present->type != head.type) present->type = FieldType::kText;
    present->length = std::max(present->length, head.length);
    present->width = std::max(present->width, head.width);
  }
}

}  // namespace

void CopyRecordByName(const CRecord& source, CRecord& destination) {
  if (!destination.GetStruPtr() && source.GetStruPtr()) destination.ShareStru(source.shared_structure());
  destination.SetAllNull();
  if (!source.GetStruPtr()) return;

  for (const CFIELD_HEAD& head : source.GetStruPtr()->fields) {
    const int16_t index = destination.FieldIndex(head.name);
    std::optional<std::string> text = IsLargeObject(head.type) ? std::nullopt : source.CvtFldToString(head.name);
    if (index < 0 || !text) continue;

    // A field that became text in a union has only the length of a number, so its text is not cut.
    if (destination.GetStruPtr()->Field(index)->type == FieldType::kText) {
      (*destination.GetAttPtr())[index] = std::move(*text);
    } else {
      destination.Set(index, *text);
    }
  }
}

int32_t CQelDataMutiSet::AddSet(CObjectSpace* source, const CQelQueryCondition* condition) {
  auto set = std::make_unique<CQelDataSet>();
  std::vector<ObjectId> ids;
  if (!set->Select(source, condition) || !set->GetIDs(ids)) return -1;

  if (CATT_STRU structure; set->att_GetStru(&structure)) MergeInto(merged_structure_, structure);

  const ObjectId offset = members_.empty() ? 0 : members_.back().id_offset + members_.back().highest_id;
  members_.push_back({std::move(set), offset, ids.empty() ? 0 : std::ranges::max(ids)});
  return GetSetCount() - 1;
}

void CQelDataMutiSet::RemoveAll() {
  DetachSet();
  members_.clear();
  merged_structure_ = {};
  merged_record_ = {};
  current_ = -1;
}

CQelDataSet* CQelDataMutiSet::GetSet(int32_t index) const {
  if (index < 0 || index >= GetSetCount()) throw std::invalid_argument("The multi-set has no member of that index.");
  return members_[index].set.get();
}

CQelDataSet* CQelDataMutiSet::FindSet(ObjectId id, ObjectId* member_id) const {
  if (id == kCurrentObject) {
    Give(member_id, kCurrentObject);
    return current_ < 0 ? nullptr : members_[current_].set.get();
  }

  for (const Member& member : members_) {
    if (id > member.id_offset + member.highest_id) continue;
    Give(member_id, id - member.id_offset);
    return member.set.get();
  }
  return nullptr;
}

CQelDataSet& CQelDataMutiSet::Enter(int32_t index) {
  current_ = index;
  AttachSet(members_[index].set.get());
  return *members_[index].set;
}

int32_t CQelDataMutiSet::OnwardsFrom(int32_t at) {
  while (at < 0 && current_ + 1 < GetSetCount()) at = Enter(current_ + 1).MoveFirst();
  return at;
}

int32_t CQelDataMutiSet::BackwardsFrom(int32_t at) {
  while (at < 0 && current_ > 0) at = Enter(current_ - 1).MoveLast();
  return at;
}

int32_t CQelDataMutiSet::MoveFirst() { return members_.empty() ? kCursorAtEnd : OnwardsFrom(Enter(0).MoveFirst()); }

int32_t CQelDataMutiSet::MoveNext() { return current_ < 0 ? kCursorAtEnd : OnwardsFrom(inner().MoveNext()); }

int32_t CQelDataMutiSet::MoveLast() {
  return members_.empty() ? kCursorAtStart : BackwardsFrom(Enter(GetSetCount() - 1).MoveLast());
}

int32_t CQelDataMutiSet::MovePrev() { return current_ < 0 ? kCursorAtStart : BackwardsFrom(inner().MovePrev()); }

int64_t CQelDataMutiSet::GetObjCount() {
  int64_t count = 0;
  for (const Member& member : members_) count += member.set->GetObjCount();
  return count;
}

bool CQelDataMutiSet::GetObjID(ObjectId* id) {
  ObjectId member_id = 0;
  if (current_ < 0 || !inner().GetObjID(&member_id) || member_id < 1) return false;
  return Give(id, members_[current_].id_offset + member_id) == S_OK;
}

const Feature* CQelDataMutiSet::ReadFeature(ObjectId id) {
  ObjectId member_id = 0;
  CQelDataSet* set = FindSet(id, &member_id);
  return set ? set->ReadFeature(member_id) : nullptr;
}

bool CQelDataMutiSet::CopyMemberRecord(ObjectId id, CRecord* record, bool values_only) {
  CRecord own;
  if (!record || !GetAtt(id, &own, values_only)) return false;

  CopyRecordByName(own, *record);
  return true;
}

bool CQelDataMutiSet::att_Get(ObjectId id, CRecord* record) { return CopyMemberRecord(id, record, false); }

bool CQelDataMutiSet::att_GetValue(ObjectId id, CRecord* record) { return CopyMemberRecord(id, record, true); }

bool CQelDataMutiSet::att_Get(ObjectId id, const CATT_STRU** attributes, const RecordBuffer** values) {
  merged_record_.SetStru(merged_structure_);
  if (!attributes || !values || merged_structure_.fields.empty() || !att_Get(id, &merged_record_)) return false;

  *attributes = merged_record_.GetStruPtr();
  *values = merged_record_.GetAttPtr();
  return true;
}

bool CQelDataMutiSet::att_GetStru(CATT_STRU* structure) { return Give(structure, merged_structure_) == S_OK; }

}  // namespace lumbra
