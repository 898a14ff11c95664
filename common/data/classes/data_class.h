#pragma once

#include "common/data/classes/base_class.h"
#include "common/data/classes/class_helpers.h"
#include "common/data/classes/object_type.h"

namespace lumbra {

class CQelDataSet;
class CQelQueryCondition;
struct CTRAN_PAR;
enum class UndoObject : int32_t;

/// What a new class may carry beside its kind, geometry, name and dataset.
struct ClassDescription {
  std::string alias;
  std::string model_name;
  std::string extension_name;
  int32_t feature_value = 0;
  int32_t srs_id = 0;
};

/// A handle on one class that holds objects, whatever its kind. It owns a class that it opened or created, and borrows
/// one that was attached. An operation that does not fit the class's kind fails.
class CQelDataCls : public CQelBaseCls {
 public:
  CQelDataCls() = default;
  explicit CQelDataCls(CObjectSpace* other) { Open(other); }

  /// Borrows the class, or the one inside another data class. The earlier class is let go even when that fails.
  bool Attach(CObjectSpace* cls);
  /// Lets go of the class, and hands it over if it owned it.
  std::unique_ptr<CTableCls> Detach();
  void Close() { Detach(); }

  /// The new class's ID. Without a database it is a scratch class. An object class needs a field, so without attributes
  /// it gets one named "NONESENCE".
  int32_t CreateByInfo(const tagQelXClsInfo& info, const CGDataBase* database, const CATT_STRU* attributes);
  /// A negative geometry allows any. Our platform's classes take no creation option, no annotation text and no
  /// precision: they keep coordinates as doubles.
  int32_t Create(int32_t kind, const CGDataBase* database, int32_t geometry, std::string_view name,
                 int32_t dataset_id = 0, const CATT_STRU* attributes = nullptr,
                 const ClassDescription& description = {});

  bool Open(const CGDataBase* database, int32_t id);
  /// Opens the other's class once more.
  bool Open(CObjectSpace* other);
  /// Keeps the earlier class when there is none of that name.
  bool OpenByName(const CGDataBase* database, int32_t kind, std::string_view name);

  /// Closes an owned class, and may remove it from its database. A borrowed one stays attached.
  void Remove(bool from_database);
  /// Deletes all objects, except those of a dynamic class.
  bool Clear();

  static bool RemoveClassByID(CGDataBase* database, int32_t id);
  static bool RemoveClass(CGDataBase* database, int32_t kind, std::string_view name);
  /// Tries every class that the URL lists. False when one that exists stays.
  static bool RemoveClassesByUrl(std::string_view url);

  // A whole class's data at once.

  /// Opens the class of a data URL, or copies an older-format file into a scratch class. A point file gives its texts
  /// when "?a" follows its path or when it starts with one, and else its points.
  bool OpenSource(std::string_view source);
  /// Writes records, annotations, or simple features of one geometry. An existing file is replaced, or stays whole.
  bool ExportTo6x(std::string_view path);
  /// Fields are known by their IDs, so one that is renamed keeps its values, and one appended in place of a removed one
  /// starts empty. A value that does not convert to its field's new type fails the change, which then leaves the class
  /// as it was.
  bool SetAttStru(const CATT_STRU* attributes);

  /// Null while detached.
  CTableCls* GetInnerCls() const { return IsDetached() ? nullptr : &table(); }
  CFeatureCls* AsFeatureCls() const { return dynamic_cast<CFeatureCls*>(GetInnerCls()); }
  CSFeatureCls* AsSFeatureCls() const { return dynamic_cast<CSFeatureCls*>(GetInnerCls()); }
  CAnnotationCls* AsAnnotationCls() const { return dynamic_cast<CAnnotationCls*>(GetInnerCls()); }
  CObjectCls* AsObjectCls() const { return dynamic_cast<CObjectCls*>(GetInnerCls()); }
  CRelationCls* AsRelationCls() const { return dynamic_cast<CRelationCls*>(GetInnerCls()); }
  CDynamicCls* AsDynamicCls() const { return dynamic_cast<CDynamicCls*>(GetInnerCls()); }
  CDressCls* AsDressCls() const { return dynamic_cast<CDressCls*>(GetInnerCls()); }

  bool IsOpened() const { return table().HasOpened(); }
  bool GetClsID(int32_t* id) const;
  /// 0 unless open.
  int32_t GetClassType() const { return IsOpened() ? table().GetSpaceType() : 0; }
  /// As in `tagQelXClsInfo`; -1 for a class that has none.
  int16_t GetClassGeom() const;
  bool GetInfo(tagQelXClsInfo* info) const;
  bool GetAttStru(CATT_STRU* attributes) { return attributes && att_GetStru(attributes); }
  bool GetRange(D_RECT* rect) const;
  bool GetScaleXY(double* x, double* y) const;
  ObjectId GetFreeObjID() const;
  bool att_GetFldSpcVal(std::string_view field, CTableCls::Statistic statistic, double* value,
                        std::string_view clause = {}) const;
  /// A class cannot be renamed through a data class.
  bool UpdateName(std::string_view /*name*/) { return false; }

  /// A null condition selects everything; a negative cursor type keeps the set's own.
  bool Select(CQelDataSet* set, const CQelQueryCondition* condition = nullptr, int16_t cursor_type = -1);

  // Single objects. What the caller does not want may be null.

  /// Of simple features and annotations only.
  int64_t GetObjNum() const;
  /// An `ObjectType`.
  bool GetObjType(ObjectId id, int16_t* type) const { return !IsDetached() && ReadObjectType(table(), id, type); }
  bool GetObjRect(ObjectId id, D_RECT* rect) const;
  // A feature class gives the symbol only together with the geometry.
  bool GetPnt(ObjectId id, CGeomBase* geometry, CRecord* record, PNTSYMBOL_INFOstruct* info) const;
  bool GetLin(ObjectId id, CGeomBase* geometry, CRecord* record, LINSTYLE_INFOstruct* info) const;
  bool GetReg(ObjectId id, CGeomBase* geometry, CRecord* record, PATTERN_INFOstruct* info) const;
  bool GetAnn(ObjectId id, D_DOT* position, D_RECT* rect, ObjectId* feature_id, CAnnDat* data, CRecord* record) const;
  /// With `values_only` the record keeps its structure.
  bool GetAtt(ObjectId id, CRecord* record, bool values_only = false);
  /// Both stay valid until the next such call.
  bool GetAtt(ObjectId id, const CATT_STRU** attributes, const RecordBuffer** values) {
    return LendRecord(id, attributes, values);
  }

  // Edits. With `undo`, an append that succeeded goes on the undo list, and so does every update and delete that is
  // attempted. An append answers the new ID.

  ObjectId AppendPnt(const CGeomBase* geometry, const CRecord* record, const PNTSYMBOL_INFOstruct* info, bool undo);
  ObjectId AppendLin(const CGeomBase* geometry, const CRecord* record, const LINSTYLE_INFOstruct* info, bool undo);
  ObjectId AppendReg(const CGeomBase* geometry, const CRecord* record, const PATTERN_INFOstruct* info, bool undo);
  ObjectId AppendAnn(const D_DOT* position, const CAnnDat& data, ObjectId feature_id, const CRecord* record, bool undo);
  ObjectId AppendObj(const CRecord& record, bool undo);
  ObjectId AppendObj(const CATT_STRU* attributes, const RecordBuffer* values, bool undo);

  bool UpdatePnt(ObjectId id, const CGeomBase* geometry, const CRecord* record, const PNTSYMBOL_INFOstruct* info,
                 bool undo);
  bool UpdateLin(ObjectId id, const CGeomBase* geometry, const CRecord* record, const LINSTYLE_INFOstruct* info,
                 bool undo);
  bool UpdateReg(ObjectId id, const CGeomBase* geometry, const CRecord* record, const PATTERN_INFOstruct* info,
                 bool undo);
  /// Refuses data and a record without a position.
  bool UpdateAnn(ObjectId id, const D_DOT* position, const CAnnDat* data, const CRecord* record, bool undo);
  bool UpdateAnnTxt(ObjectId id, std::string_view text, bool undo);
  bool UpdateAtt(ObjectId id, const CRecord& record, bool undo);
  bool UpdateAtt(ObjectId id, const CATT_STRU* attributes, const RecordBuffer* values, bool undo);

  // The first three are for simple features.
  bool DelPnt(ObjectId id, bool undo);
  bool DelLin(ObjectId id, bool undo);
  bool DelReg(ObjectId id, bool undo);
  bool DelObj(ObjectId id, bool undo);
  bool DelAnn(ObjectId id, bool undo);
  bool DelFeature(ObjectId id, bool undo);
  /// The one of those that fits the class; none does for mixed geometry.
  bool Delete(ObjectId id, bool undo);

  /// As `CQelDataSet::Transform`, of every object; the class's range follows.
  bool Transform(const CTRAN_PAR* par, bool with_info);

 private:
  int32_t kind() const { return IsDetached() ? 0 : table().GetSpaceType(); }
  /// The class if it is one of features, simple features or annotations.
  CSpatialCls* AsMapCls() const;
  bool Own(std::unique_ptr<CStoredCls> cls);
  /// How the undo list knows this class's objects.
  std::optional<UndoObject> UndoObjectOfClass() const;

  std::unique_ptr<CTableCls> owned_;  ///< The attached class, or null while that is borrowed.
};

inline CQelDataCls* CSCastToDataCls(CObjectSpace* object) { return dynamic_cast<CQelDataCls*>(object); }

}  // namespace lumbra
