#include "common/data/geometry/transforms.h"
#include "common/data/sets/data_set.h"
#include "platform/geodb/sets/sets.h"

namespace lumbra {
namespace {

/// The inner set as a `Set`, or null. Its kind answers that faster than a cast could, which counts on every object.
template <class Set, int32_t Kind>
Set* InnerAs(const CQelDataSet& set) {
  return set.GetObjType() == Kind ? static_cast<Set*>(set.GetInnerSet()) : nullptr;
}

constexpr auto& SimpleFeaturesOf = InnerAs<CSFeatureSet, SpaceKind::kSimpleFeatureSet>;
constexpr auto& AnnotationsOf = InnerAs<CAnnotationSet, SpaceKind::kAnnotationSet>;

bool IsOnTheMap(int32_t set_kind) {
  return set_kind == SpaceKind::kFeatureSet || set_kind == SpaceKind::kAnnotationSet ||
         set_kind == SpaceKind::kSimpleFeatureSet;
}

// Each answers whether the object was transformed and written back.

bool TransformAnnotation(CQelDataCls& cls, Feature& feature, const CTRAN_PAR* par, bool with_info) {
  if (!CSTransformDot(&feature.position, par)) return false;
  if (with_info && feature.annotation.type == CAnnDat::kText && !CSTransformAnnInfo(&feature.annotation.style, par))
    return false;
  return cls.UpdateAnn(feature.id, &feature.position, &feature.annotation, nullptr, false);
}

bool TransformShape(CQelDataCls& cls, Feature& feature, const CTRAN_PAR* par, bool with_info) {
  CGeomBase* geometry = &feature.shape.get();
  if (!CSTransformGeom(geometry, par)) return false;

  switch (geometry->Family()) {
    case GeomFamily::kPoint:
      return (!with_info || CSTransformPntInfo(&feature.point, par)) &&
             cls.UpdatePnt(feature.id, geometry, nullptr, with_info ? &feature.point : nullptr, false);
    case GeomFamily::kLine:
      return (!with_info || CSTransformLinInfo(&feature.line, par)) &&
             cls.UpdateLin(feature.id, geometry, nullptr, with_info ? &feature.line : nullptr, false);
    case GeomFamily::kRegion:
      return (!with_info || CSTransformRegInfo(&feature.region, par)) &&
             cls.UpdateReg(feature.id, geometry, nullptr, with_info ? &feature.region : nullptr, false);
  }
  return false;
}

}  // namespace

bool CQelDataSet::GetPnt(ObjectId id, CGeomBase* geometry, CRecord* record, PNTSYMBOL_INFOstruct* info) const {
  CSFeatureSet* set = SimpleFeaturesOf(*this);
  return set && set->pnt_Get(id, geometry, record, info);
}

bool CQelDataSet::GetLin(ObjectId id, CGeomBase* geometry, CRecord* record, LINSTYLE_INFOstruct* info) const {
  CSFeatureSet* set = SimpleFeaturesOf(*this);
  return set && set->line_Get(id, geometry, record, info);
}

bool CQelDataSet::GetReg(ObjectId id, CGeomBase* geometry, CRecord* record, PATTERN_INFOstruct* info) const {
  CSFeatureSet* set = SimpleFeaturesOf(*this);
  return set && set->polygon_Get(id, geometry, record, info);
}

bool CQelDataSet::GetAnn(ObjectId id, D_DOT* position, D_RECT* rect, ObjectId* feature_id, CAnnDat* data,
                         CRecord* record) const {
  CAnnotationSet* set = AnnotationsOf(*this);
  const bool only_position = position && !rect && !feature_id && !data && !record;
  return set && (data || only_position) && set->Get(id, position, rect, feature_id, data, record);
}

bool CQelDataSet::GetRect(ObjectId id, D_RECT* rect) const {
  auto* set = dynamic_cast<BoundsReader<CObjectSet>*>(GetInnerSet());
  return set && GetObjType() != SpaceKind::kDynamicSet && set->GetRect(id, rect);
}

bool CQelDataSet::GetAtt(ObjectId id, CRecord* record, bool values_only) {
  return record && (values_only ? att_GetValue(id, record) : att_Get(id, record));
}

bool CQelDataSet::GetRange(D_RECT* rect) const {
  if (!rect) return false;

  *rect = {};
  return IsOnTheMap(GetObjType()) && inner().GetRange(rect);
}

bool CQelDataSet::att_GetStru(CATT_STRU* structure) {
  if (!structure) return false;
  if (inner().att_GetStru(structure)) return true;
  if (!condition_.result_structure()) return owner_ && owner_->GetAttStru(structure);

  *structure = *condition_.result_structure();
  return true;
}

bool CQelDataSet::Transform(const CTRAN_PAR* par, bool with_info) {
  if (IsDetached() || !owner_) return false;
  if (!IsOnTheMap(GetObjType())) return true;

  // Every object moves, or none does: an object that cannot be read, transformed or written back undoes the rest.
  Transaction transaction(GetGDataBase());
  Feature feature;
  int32_t at = MoveFirst();
  for (; at >= 0; at = MoveNext()) {
    const Feature* stored = ReadFeature();
    if (!stored) return false;

    feature = *stored;
    if (!(feature.is_annotation ? TransformAnnotation : TransformShape)(*owner_, feature, par, with_info)) return false;
  }
  return at == kCursorAtEnd && transaction.Commit();
}

}  // namespace lumbra
