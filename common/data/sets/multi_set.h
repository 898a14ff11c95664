#pragma once

#include "common/data/sets/data_set.h"

namespace lumbra {

/// Gives each field of `destination` the value of the source's field of that name, through its text, or else null. A
/// destination without a structure takes the source's. Large objects and media are left out.
void CopyRecordByName(const CRecord& source, CRecord& destination);

/// Several data sets, each of its own class, as one: the cursor runs through them in turn, and the structure is the
/// union of theirs. An object's ID is its own plus the highest IDs of all the members before its set.
class CQelDataMutiSet : public CQelBaseSet {
 public:
  using CQelBaseSet::AddSet;
  /// Selects a further member, and answers its index; -1 when the select fails.
  int32_t AddSet(CObjectSpace* source, const CQelQueryCondition* condition);
  void RemoveAll();

  int32_t GetSetCount() const { return static_cast<int32_t>(members_.size()); }
  /// Throws `std::invalid_argument` for an index that is out of range.
  CQelDataSet* GetSet(int32_t index) const;
  /// The member that covers an ID, and the ID within it unless `member_id` is null.
  CQelDataSet* FindSet(ObjectId id, ObjectId* member_id) const;

  int32_t MoveFirst() override;
  int32_t MoveLast() override;
  int32_t MovePrev() override;
  int32_t MoveNext() override;
  int64_t GetObjCount() override;
  bool GetObjID(ObjectId* id) override;

  // It has no name and no class of its own.
  std::string GetSpaceName() override { return {}; }
  int32_t GetClassID() override { return 0; }

  // As those of `CQelDataSet`.
  bool GetRect(ObjectId id, D_RECT* rect) const { return Ask(id, &CQelDataSet::GetRect, rect); }
  bool GetType(ObjectId id, int16_t* type) const { return Ask(id, &CQelDataSet::GetType, type); }
  bool GetPnt(ObjectId id, CGeomBase* geometry, CRecord* record, PNTSYMBOL_INFOstruct* info) const {
    return Ask(id, &CQelDataSet::GetPnt, geometry, record, info);
  }
  bool GetLin(ObjectId id, CGeomBase* geometry, CRecord* record, LINSTYLE_INFOstruct* info) const {
    return Ask(id, &CQelDataSet::GetLin, geometry, record, info);
  }
  bool GetReg(ObjectId id, CGeomBase* geometry, CRecord* record, PATTERN_INFOstruct* info) const {
    return Ask(id, &CQelDataSet::GetReg, geometry, record, info);
  }
  bool GetAnn(ObjectId id, D_DOT* position, D_RECT* rect, ObjectId* feature_id, CAnnDat* data, CRecord* record) const {
    return Ask(id, &CQelDataSet::GetAnn, position, rect, feature_id, data, record);
  }
  bool GetAtt(ObjectId id, CRecord* record, bool values_only = false) const {
    return Ask(id, &CQelDataSet::GetAtt, record, values_only);
  }
  bool GetAttPtr(ObjectId id, const CATT_STRU** attributes, const RecordBuffer** values) const {
    return Ask(id, &CQelDataSet::GetAttPtr, attributes, values);
  }
  bool GetBlobDat(ObjectId id, std::string_view field, CBlobData* data) override {
    return Ask(id, &CQelDataSet::GetBlobDat, field, data);
  }
  bool GetMediaDat(ObjectId id, std::string_view field, CMediaData* data) override {
    return Ask(id, &CQelDataSet::GetMediaDat, field, data);
  }
  const Feature* ReadFeature(ObjectId id = kCurrentObject) override;

  // Both fill the record as `CopyRecordByName` does.
  bool att_Get(ObjectId id, CRecord* record) override;
  bool att_GetValue(ObjectId id, CRecord* record) override;
  /// In the union's structure. Both stay valid until the next such call.
  bool att_Get(ObjectId id, const CATT_STRU** attributes, const RecordBuffer** values);
  /// A field whose type differs between members is text.
  bool att_GetStru(CATT_STRU* structure) override;

 private:
  struct Member {
    std::unique_ptr<CQelDataSet> set;
    ObjectId id_offset = 0;
    ObjectId highest_id = 0;
  };

  template <class Reader, class... Arguments>
  bool Ask(ObjectId id, Reader reader, Arguments... arguments) const {
    ObjectId member_id = 0;
    CQelDataSet* set = FindSet(id, &member_id);
    return set && (set->*reader)(member_id, arguments...);
  }

  /// The member's record, read as `GetAtt` reads it, copied by name.
  bool CopyMemberRecord(ObjectId id, CRecord* record, bool values_only);
  CQelDataSet& Enter(int32_t index);
  int32_t OnwardsFrom(int32_t at);
  int32_t BackwardsFrom(int32_t at);

  std::vector<Member> members_;
  CATT_STRU merged_structure_;
  CRecord merged_record_;
  int32_t current_ = -1;
};

}  // namespace lumbra
