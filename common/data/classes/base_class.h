/*
 * Lets callers hold one object while the table class behind it is exchanged. The writing, subtype
 * and validation calls all go through table(), which follows target_, and AttachInterfaces and
 * DetachInterfaces are what move that pointer here. It points either at the attached class or at
 * stand_by_, so no call has to test for null. An attached class has to live until it is detached
 * or another takes its place.
 */
#pragma once

#include "common/data/classes/space_proxy.h"
#include "platform/geodb/classes/table_class.h"

namespace lumbra {

/// Stands for a class of any kind that holds objects, by passing calls on to it. It never owns that class. While none
/// is attached the calls reach one that was never opened, and fail.
class CQelBaseCls : public SpaceProxy<CAttributeSpace>,
                    public CAttributeWrite,
                    public CSubTypeWrite,
                    public CValidation {
 public:
  // Members are constructed before this body runs, so stand_by_ already exists when target_ is
  // pointed at it.
  CQelBaseCls() { DetachInterfaces(); }

  /// False, and no change, for null.
  bool AttachInterfaces(CTableCls* cls) {
    if (cls) target_ = cls;
    return cls != nullptr;
  }
  void DetachInterfaces() { target_ = &stand_by_; }
  bool IsDetached() const { return target_ == &stand_by_; }

  int32_t GetSpaceID() override { return table().GetSpaceID(); }
  int32_t GetSpaceType() override { return table().GetSpaceType(); }

  bool att_Update(ObjectId id, const CRecord& record) override { return table().att_Update(id, record); }
  bool att_SetStru(const CATT_STRU& structure) override { return table().att_SetStru(structure); }
  bool att_CreateIndex(const IndexInfo& index) override { return table().att_CreateIndex(index); }
  bool att_DropIndex(std::string_view name) override { return table().att_DropIndex(name); }
  std::vector<IndexInfo> att_GetIndexList() override { return table().att_GetIndexList(); }
  bool PutBlobDat(ObjectId id, std::string_view field, const CBlobData& data) override {
    return table().PutBlobDat(id, field, data);
  }
  bool PutMediaDat(ObjectId id, std::string_view field, const CMediaData& data) override {
    return table().PutMediaDat(id, field, data);
  }

  bool subT_SetSubTypeField(std::string_view field) override { return table().subT_SetSubTypeField(field); }
  bool subT_AppendSubType(int32_t code, std::string_view name) override {
    return table().subT_AppendSubType(code, name);
  }
  bool subT_DelSubType(int32_t code) override { return table().subT_DelSubType(code); }
  bool subT_SetDefValBySubType(int32_t code, std::string_view field, const FieldValue& value) override {
    return table().subT_SetDefValBySubType(code, field, value);
  }
  bool subT_SetDmnBySubType(int32_t code, std::string_view field, int32_t domain_id) override {
    return table().subT_SetDmnBySubType(code, field, domain_id);
  }
  bool subT_SetDefaultSubtypeCode(int32_t code) override { return table().subT_SetDefaultSubtypeCode(code); }

  bool rule_ValidateCls(std::vector<RULE_ERR_INFO>* errors) override { return table().rule_ValidateCls(errors); }

 protected:
  // The cast is not checked at run time. It holds because target_ is only given a CTableCls or
  // stand_by_ here; a derived class that sets target_ itself has to keep to that.
  CTableCls& table() const { return *static_cast<CTableCls*>(target_); }

 private:
  // Its address doubles as the mark of being detached, which IsDetached compares with.
  CObjectCls stand_by_;
};

}  // namespace lumbra
