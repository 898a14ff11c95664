/*
 * Reads, appends, updates and deletes single objects. Points, lines and regions share a set of
 * templates, which receive a Family table of member pointers and the class found by ShapesOf or
 * AsSFeatureCls; annotations and records go to their own class. With undo, an append is noted once
 * its ID is known, and an update or delete before the object changes. A call meant for one type of
 * class answers false or 0 when another is attached.
 */
#include "common/data/classes/data_class.h"
#include "platform/geodb/tools/undo_list.h"

namespace lumbra {
namespace {

using Shapes = ShapeReader<CShapeCls>;

/// The calls of one family of shapes, which its symbol record stands for.
template <class Symbol>
struct Family {
  bool (Shapes::*get)(ObjectId, CGeomBase*, CRecord*, Symbol*);
  ObjectId (Shapes::*append)(const CGeomBase&, const CRecord*, const Symbol*);
  bool (Shapes::*update)(ObjectId, const CGeomBase*, const CRecord*, const Symbol*);
  // Its type names no symbol, so unlike with the three pointers above, the compiler cannot tell
  // one family's call from another's.
  bool (Shapes::*remove)(ObjectId);
  // The undo kind within a simple feature class; UndoObjectIn replaces it for a feature class.
  UndoObject simple_object;

  // A changed line is noted as kLine in a simple feature class, but as kFeature in a feature
  // class, where the family does not matter.
  UndoObject UndoObjectIn(Shapes& cls) const {
    return cls.GetSpaceType() == SpaceKind::kFeatureClass ? UndoObject::kFeature : simple_object;
  }
};

// The initializers are positional in all three tables, so they must follow the member order of
// Family.
constexpr Family<PNTSYMBOL_INFOstruct> kPoints{&Shapes::pnt_Get, &Shapes::pnt_Append, &Shapes::pnt_Update,
                                               &Shapes::pnt_Del, UndoObject::kPoint};
constexpr Family<LINSTYLE_INFOstruct> kLines{&Shapes::line_Get, &Shapes::line_Append, &Shapes::line_Update,
                                             &Shapes::line_Del, UndoObject::kLine};
constexpr Family<PATTERN_INFOstruct> kRegions{&Shapes::polygon_Get, &Shapes::polygon_Append, &Shapes::polygon_Update,
                                              &Shapes::polygon_Del, UndoObject::kRegion};

/// The class if it is one of features or of simple features.
Shapes* ShapesOf(const CQelDataCls& wrapper) {
  if (CSFeatureCls* simple = wrapper.AsSFeatureCls()) return simple;
  // Null for any other class passes through, and the shape templates turn it into their failure
  // value.
  return wrapper.AsFeatureCls();
}

// Hands the ID back unchanged, so that callers can wrap the append itself. It can only run
// afterwards because the entry needs the new ID, and an ID of 0 leaves no entry.
ObjectId NoteAppend(CTableCls& cls, ObjectId id, UndoObject object, bool undo) {
  if (undo && id > 0) CreateAtomOper(cls, id, object, UndoOperation::kAppend);
  return id;
}

// Callers run this ahead of the write, while the class still holds the object's earlier state.
void NoteUpdate(CTableCls& cls, ObjectId id, UndoObject object, bool undo) {
  if (undo) CreateAtomOper(cls, id, object, UndoOperation::kUpdate);
}

template <class Symbol>
bool GetShape(Shapes* cls, const Family<Symbol>& family, ObjectId id, CGeomBase* geometry, CRecord* record,
              Symbol* info) {
  if (!cls) return false;
  // A simple feature class delivers geometry, record and symbol in one call, and any of them may
  // be null there.
  if (cls->GetSpaceType() == SpaceKind::kSimpleFeatureClass) return (cls->*family.get)(id, geometry, record, info);

  // A feature class is read in two steps. Without a geometry the shape is not read and info stays
  // as it was; without a record the shape alone decides the result.
  if (geometry && !(cls->*family.get)(id, geometry, nullptr, info)) return false;
  return !record || cls->att_GetValue(id, record);
}

template <class Symbol>
ObjectId AppendShape(Shapes* cls, const Family<Symbol>& family, const CGeomBase* geometry, const CRecord* record,
                     const Symbol* info, bool undo) {
  // Only the geometry is required. A null record or symbol goes on to the family's append as it
  // is.
  if (!cls || !geometry) return 0;
  return NoteAppend(*cls, (cls->*family.append)(*geometry, record, info), family.UndoObjectIn(*cls), undo);
}

template <class Symbol>
bool UpdateShape(Shapes* cls, const Family<Symbol>& family, ObjectId id, const CGeomBase* geometry,
                 const CRecord* record, const Symbol* info, bool undo) {
  // At least one part must be given; a call with none fails before it can leave an undo entry.
  if (!cls || (!geometry && !record && !info)) return false;

  NoteUpdate(*cls, id, family.UndoObjectIn(*cls), undo);
  // With neither geometry nor symbol, the check above guarantees a record, so it can be
  // dereferenced.
  if (!geometry && !info) return cls->att_Update(id, *record);
  // A feature may change its family, so one family's update would refuse it.
  if (auto* features = dynamic_cast<CFeatureCls*>(cls)) return features->f_Update0(id, geometry, record, info);
  // ShapesOf finds only two types of class, so what arrives here is a simple feature class.
  return (cls->*family.update)(id, geometry, record, info);
}

// Takes the simple feature class rather than Shapes, so a feature class arrives as null and fails.
// That is why the family's own undo kind fits here without UndoObjectIn.
template <class Symbol>
bool DeleteShape(CSFeatureCls* cls, const Family<Symbol>& family, ObjectId id, bool undo) {
  if (!cls) return false;

  if (undo) CreateAtomOper(*cls, id, family.simple_object, UndoOperation::kDelete);
  return (cls->*family.remove)(id);
}

// Deletes by ID alone, whatever the type of class. The caller chooses the undo kind, which must
// match that class.
bool DeleteObject(CTableCls* cls, UndoObject object, ObjectId id, bool undo) {
  if (!cls) return false;

  if (undo) CreateAtomOper(*cls, id, object, UndoOperation::kDelete);
  return cls->att_Del(id);
}

}  // namespace

int64_t CQelDataCls::GetObjNum() const { return AsAnnotationCls() || AsSFeatureCls() ? table().GetObjCount() : 0; }

bool CQelDataCls::GetObjRect(ObjectId id, D_RECT* rect) const {
  if (CAnnotationCls* annotations = AsAnnotationCls()) return annotations->GetRect(id, rect);

  // A dress class is tried first, because ShapesOf looks only for simple features and features.
  Shapes* shapes = AsDressCls() ? AsDressCls() : ShapesOf(*this);
  return shapes && shapes->GetRect(id, rect);
}

bool CQelDataCls::GetPnt(ObjectId id, CGeomBase* geometry, CRecord* record, PNTSYMBOL_INFOstruct* info) const {
  return GetShape(ShapesOf(*this), kPoints, id, geometry, record, info);
}

bool CQelDataCls::GetLin(ObjectId id, CGeomBase* geometry, CRecord* record, LINSTYLE_INFOstruct* info) const {
  return GetShape(ShapesOf(*this), kLines, id, geometry, record, info);
}

bool CQelDataCls::GetReg(ObjectId id, CGeomBase* geometry, CRecord* record, PATTERN_INFOstruct* info) const {
  return GetShape(ShapesOf(*this), kRegions, id, geometry, record, info);
}

bool CQelDataCls::GetAnn(ObjectId id, D_DOT* position, D_RECT* rect, ObjectId* feature_id, CAnnDat* data,
                         CRecord* record) const {
  CAnnotationCls* cls = AsAnnotationCls();
  return cls && cls->Get(id, position, rect, feature_id, data, record);
}

bool CQelDataCls::GetAtt(ObjectId id, CRecord* record, bool values_only) {
  return record && (values_only ? att_GetValue(id, record) : att_Get(id, record));
}

ObjectId CQelDataCls::AppendPnt(const CGeomBase* geometry, const CRecord* record, const PNTSYMBOL_INFOstruct* info,
                                bool undo) {
  return AppendShape(ShapesOf(*this), kPoints, geometry, record, info, undo);
}

ObjectId CQelDataCls::AppendLin(const CGeomBase* geometry, const CRecord* record, const LINSTYLE_INFOstruct* info,
                                bool undo) {
  return AppendShape(ShapesOf(*this), kLines, geometry, record, info, undo);
}

ObjectId CQelDataCls::AppendReg(const CGeomBase* geometry, const CRecord* record, const PATTERN_INFOstruct* info,
                                bool undo) {
  return AppendShape(ShapesOf(*this), kRegions, geometry, record, info, undo);
}

ObjectId CQelDataCls::AppendAnn(const D_DOT* position, const CAnnDat& data, ObjectId feature_id, const CRecord* record,
                                bool undo) {
  CAnnotationCls* cls = AsAnnotationCls();
  // The position is dereferenced for the append, so it cannot be left out here as it can in an
  // update.
  if (!cls || !position) return 0;
  return NoteAppend(*cls, cls->Append(*position, data, feature_id, record), UndoObject::kAnnotation, undo);
}

ObjectId CQelDataCls::AppendObj(const CRecord& record, bool undo) {
  CObjectCls* cls = AsObjectCls();
  return cls ? NoteAppend(*cls, cls->att_Append(record), UndoObject::kRecord, undo) : 0;
}

ObjectId CQelDataCls::AppendObj(const CATT_STRU* attributes, const RecordBuffer* values, bool undo) {
  // The temporary record lives until the other overload has returned.
  return attributes && values ? AppendObj(CRecord(*attributes, *values), undo) : 0;
}

bool CQelDataCls::UpdatePnt(ObjectId id, const CGeomBase* geometry, const CRecord* record,
                            const PNTSYMBOL_INFOstruct* info, bool undo) {
  return UpdateShape(ShapesOf(*this), kPoints, id, geometry, record, info, undo);
}

bool CQelDataCls::UpdateLin(ObjectId id, const CGeomBase* geometry, const CRecord* record,
                            const LINSTYLE_INFOstruct* info, bool undo) {
  return UpdateShape(ShapesOf(*this), kLines, id, geometry, record, info, undo);
}

bool CQelDataCls::UpdateReg(ObjectId id, const CGeomBase* geometry, const CRecord* record,
                            const PATTERN_INFOstruct* info, bool undo) {
  return UpdateShape(ShapesOf(*this), kRegions, id, geometry, record, info, undo);
}

bool CQelDataCls::UpdateAnn(ObjectId id, const D_DOT* position, const CAnnDat* data, const CRecord* record, bool undo) {
  CAnnotationCls* cls = AsAnnotationCls();
  if (!cls) return false;

  NoteUpdate(*cls, id, UndoObject::kAnnotation, undo);
  // True when exactly one of the two is given. Without a position, data alone or a record alone
  // goes through, while both together or neither fail; with a position, every combination goes
  // through.
  const bool changes_one_part = (data != nullptr) != (record != nullptr);
  return (position || changes_one_part) && cls->Update(id, position, data, record);
}

bool CQelDataCls::UpdateAnnTxt(ObjectId id, std::string_view text, bool undo) {
  CAnnotationCls* cls = AsAnnotationCls();
  if (!cls) return false;

  NoteUpdate(*cls, id, UndoObject::kAnnotation, undo);
  return cls->UpdateTxt(id, text);
}

bool CQelDataCls::UpdateAtt(ObjectId id, const CRecord& record, bool undo) {
  // A class without an undo kind, such as one of simple features with mixed geometry, is still
  // updated, but leaves no undo entry.
  if (const std::optional<UndoObject> object = UndoObjectOfClass()) NoteUpdate(table(), id, *object, undo);
  return att_Update(id, record);
}

bool CQelDataCls::UpdateAtt(ObjectId id, const CATT_STRU* attributes, const RecordBuffer* values, bool undo) {
  return attributes && values && UpdateAtt(id, CRecord(*attributes, *values), undo);
}

bool CQelDataCls::DelPnt(ObjectId id, bool undo) { return DeleteShape(AsSFeatureCls(), kPoints, id, undo); }

bool CQelDataCls::DelLin(ObjectId id, bool undo) { return DeleteShape(AsSFeatureCls(), kLines, id, undo); }

bool CQelDataCls::DelReg(ObjectId id, bool undo) { return DeleteShape(AsSFeatureCls(), kRegions, id, undo); }

bool CQelDataCls::DelObj(ObjectId id, bool undo) { return DeleteObject(AsObjectCls(), UndoObject::kRecord, id, undo); }

bool CQelDataCls::DelAnn(ObjectId id, bool undo) {
  return DeleteObject(AsAnnotationCls(), UndoObject::kAnnotation, id, undo);
}

bool CQelDataCls::DelFeature(ObjectId id, bool undo) {
  return DeleteObject(AsFeatureCls(), UndoObject::kFeature, id, undo);
}

bool CQelDataCls::Delete(ObjectId id, bool undo) {
  const std::optional<UndoObject> object = UndoObjectOfClass();
  // Unlike in UpdateAtt, a missing undo kind stops the call, even when undo is false.
  return object && DeleteObject(GetInnerCls(), *object, id, undo);
}

// The type of the class decides first, and the geometry type matters only when none of the three
// types fits.
std::optional<UndoObject> CQelDataCls::UndoObjectOfClass() const {
  if (AsFeatureCls()) return UndoObject::kFeature;
  if (AsObjectCls()) return UndoObject::kRecord;
  if (AsAnnotationCls()) return UndoObject::kAnnotation;

  // A class without a geometry type gives -1, which ends in the default just as mixed geometry
  // does.
  switch (GetClassGeom()) {
    case SimpleGeometry::kPoint:
      return UndoObject::kPoint;
    case SimpleGeometry::kLine:
      return UndoObject::kLine;
    case SimpleGeometry::kRegion:
      return UndoObject::kRegion;
    default:
      return std::nullopt;
  }
}

}  // namespace lumbra
