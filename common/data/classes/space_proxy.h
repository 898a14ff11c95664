#pragma once

#include "platform/geodb/space.h"

namespace lumbra {

/// The operations that the proxies of classes and of sets both pass on to their target. Of the selects that is only
/// `att_Select`; the others fail on a proxy.
template <class Base>
class SpaceProxy : public Base {
 public:
  std::string GetSpaceName() override { return target_->GetSpaceName(); }
  int32_t GetClassID() override { return target_->GetClassID(); }
  int64_t GetObjCount() override { return target_->GetObjCount(); }
  bool GetObjID(ObjectId* id) override { return target_->GetObjID(id); }
  CGDataBase* GetGDataBase() override { return target_->GetGDataBase(); }
  int32_t GetPermission() override { return target_->GetPermission(); }
  bool GetIndexInfo(CIndexInfo* info) override { return target_->GetIndexInfo(info); }

  bool CopySet(CObjectSpace* other) override { return target_->CopySet(other); }
  bool AddSet(CObjectSpace* other) override { return target_->AddSet(other); }
  bool SubSet(CObjectSpace* other) override { return target_->SubSet(other); }

  bool att_Get(ObjectId id, CRecord* record) override { return target_->att_Get(id, record); }
  bool att_GetValue(ObjectId id, CRecord* record) override { return target_->att_GetValue(id, record); }
  bool att_GetStru(CATT_STRU* structure) override { return target_->att_GetStru(structure); }
  bool att_Select(const CConditionOBJ* condition, CObjectSet* set, const SelectOptions& options = {}) override {
    return target_->att_Select(condition, set, options);
  }
  bool GetBlobDat(ObjectId id, std::string_view field, CBlobData* data) override {
    return target_->GetBlobDat(id, field, data);
  }
  bool GetMediaDat(ObjectId id, std::string_view field, CMediaData* data) override {
    return target_->GetMediaDat(id, field, data);
  }
  const Feature* ReadFeature(ObjectId id = kCurrentObject) override { return target_->ReadFeature(id); }

  bool subT_HasSubType() override { return target_->subT_HasSubType(); }
  std::string subT_GetSubTypeField() override { return target_->subT_GetSubTypeField(); }
  int16_t subT_GetSubTypeFieldIndex() override { return target_->subT_GetSubTypeFieldIndex(); }
  CSubTypes subT_GetSubTypes() override { return target_->subT_GetSubTypes(); }
  std::string subT_GetSubTypeName(int32_t code) override { return target_->subT_GetSubTypeName(code); }
  FieldValue subT_GetDefValBySubType(int32_t code, std::string_view field) override {
    return target_->subT_GetDefValBySubType(code, field);
  }
  int32_t subT_GetDmnBySubType(int32_t code, std::string_view field) override {
    return target_->subT_GetDmnBySubType(code, field);
  }
  int32_t subT_GetDefaultSubtypeCode() override { return target_->subT_GetDefaultSubtypeCode(); }

 protected:
  /// Reads a record into the proxy, where it stays until the next such call.
  bool LendRecord(ObjectId id, const CATT_STRU** structure, const RecordBuffer** values) {
    if (!structure || !values || !this->att_Get(id, &lent_record_)) return false;

    *structure = lent_record_.GetStruPtr();
    *values = lent_record_.GetAttPtr();
    return true;
  }

  CAttributeSpace* target_ = nullptr;  ///< Set by the constructor of the derived class, and never null after it.

 private:
  CRecord lent_record_;
};

}  // namespace lumbra
