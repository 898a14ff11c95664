#pragma once

#include "platform/geodb/classes/stored_class.h"

namespace lumbra {

namespace geodb {
struct ObjectEdit;
}

/// A class that holds objects. Records are matched to its fields by name, and a value that does not convert fails the
/// edit.
class CTableCls : public CStoredCls, public CAttributeWrite, public CSubTypeWrite, public CValidation {
 public:
  /// Deletes every object.
  bool Clear();
  /// Deletes one object, with its geometry.
  bool att_Del(ObjectId id);
  /// The ID that the next object will get.
  ObjectId GetFreeObjID();

  enum class Statistic : int16_t { kMinimum, kMaximum, kSum, kMean };
  /// Over the values that are not null, of the objects that meet the clause.
  std::optional<double> att_GetFldSpcVal(std::string_view field, Statistic statistic, std::string_view clause = {});

  bool att_Update(ObjectId id, const CRecord& record) override;
  bool att_SetStru(const CATT_STRU& structure) override;
  bool att_CreateIndex(const IndexInfo& index) override;
  bool att_DropIndex(std::string_view name) override;
  std::vector<IndexInfo> att_GetIndexList() override;
  bool PutBlobDat(ObjectId id, std::string_view field, const CBlobData& data) override;
  bool PutMediaDat(ObjectId id, std::string_view field, const CMediaData& data) override;

  bool subT_SetSubTypeField(std::string_view field) override;
  bool subT_AppendSubType(int32_t code, std::string_view name) override;
  bool subT_DelSubType(int32_t code) override;
  bool subT_SetDefValBySubType(int32_t code, std::string_view field, const FieldValue& value) override;
  bool subT_SetDmnBySubType(int32_t code, std::string_view field, int32_t domain_id) override;
  bool subT_SetDefaultSubtypeCode(int32_t code) override;

  bool rule_ValidateCls(std::vector<RULE_ERR_INFO>* errors) override;

 protected:
  using CStoredCls::CStoredCls;

  ObjectId AppendObject(const geodb::ObjectEdit& edit);
  bool UpdateObject(ObjectId id, const geodb::ObjectEdit& edit);
};

/// Records without geometry.
class CObjectCls : public CTableCls {
 public:
  CObjectCls() : CTableCls(SpaceKind::kObjectClass) {}

  ObjectId att_Append(const CRecord& record);
};

/// A class whose objects have a place on the map.
class CSpatialCls : public CTableCls {
 public:
  /// As in `ClassInfo`; -1 while closed.
  int16_t GetGeomType() const;

  /// Holds every object; all zero for an empty class. Edits only widen it, until `RecalculateRange`.
  bool GetRange(D_RECT* range);
  bool RecalculateRange();

  /// The factors by which symbols are drawn; 1 unless changed. Either pointer may be null.
  bool GetScaleXY(double* x, double* y) const;
  virtual bool UpdateScaleXY(double x, double y);

  /// The symbol library that the objects' symbols come from; null for the built-in one.
  Guid GetSymbolLibrary() const;
  bool SetSymbolLibrary(const Guid& library);

 protected:
  using CTableCls::CTableCls;
};

}  // namespace lumbra
