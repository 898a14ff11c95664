/*
 * Writes points, lines, regions and annotation texts by packing geometry, record and symbol into
 * an `ObjectEdit` for `AppendObject` or `UpdateObject`. The shape classes first check the geometry
 * family, of the new geometry and of the stored object, and a mismatch is recorded and answered
 * with 0 or false. An annotation is stored with an outline computed from its text, its position
 * and the scale of the class, so whatever changes one of these must compute the outline again.
 */
#include "platform/geodb/classes/feature_classes.h"

#include "platform/geodb/database.h"
#include "platform/geodb/sets/sets.h"
#include "platform/geodb/store/object_writer.h"
#include "platform/storage/archive.h"

namespace lumbra {
namespace {

using geodb::ObjectEdit;

bool Refuse(const char* reason) {
  geodb::Record(geodb::Failure({geodb::Code::kInvalid, reason}));
  return false;
}

// Null geometry passes, since in an update it means that the stored shape stays.
bool IsOf(const CGeomBase* geometry, GeomFamily family) {
  return !geometry || geometry->Family() == family || Refuse("几何图形的类型不符");
}

template <class Symbol>
ObjectEdit EditOf(const CGeomBase* geometry, const CRecord* record, const Symbol* symbol) {
  // The edit points to the caller's geometry and record, so it must be used while they live.
  return {.geometry = geometry, .symbol = symbol ? std::optional(ToBytes(*symbol)) : std::nullopt, .record = record};
}

}  // namespace

bool CShapeCls::Holds(ObjectId id, GeomFamily family) {
  // An object of a class of one family may lack geometry, or have a damaged one, and must still be open to repair.
  const std::optional<GeomFamily> only = HasOpened() ? geodb::FamilyOf(reader_->entry().info) : std::nullopt;
  // A class of one family is judged by its description alone, without reading the object.
  if (only) return only == family || Refuse("几何图形的类型不符");

  const Feature* feature = ReadFeature(id);
  // An object that cannot be read passes here, and the update or delete that follows decides its
  // fate.
  return !feature || IsOf(&feature->shape.get(), family);
}

ObjectId CShapeCls::pnt_Append(const CGeomBase& geometry, const CRecord* record, const PNTSYMBOL_INFOstruct* symbol) {
  return IsOf(&geometry, GeomFamily::kPoint) ? AppendObject(EditOf(&geometry, record, symbol)) : 0;
}

ObjectId CShapeCls::line_Append(const CGeomBase& geometry, const CRecord* record, const LINSTYLE_INFOstruct* symbol) {
  return IsOf(&geometry, GeomFamily::kLine) ? AppendObject(EditOf(&geometry, record, symbol)) : 0;
}

ObjectId CShapeCls::polygon_Append(const CGeomBase& geometry, const CRecord* record, const PATTERN_INFOstruct* symbol) {
  return IsOf(&geometry, GeomFamily::kRegion) ? AppendObject(EditOf(&geometry, record, symbol)) : 0;
}

bool CShapeCls::pnt_Update(ObjectId id, const CGeomBase* geometry, const CRecord* record,
                           const PNTSYMBOL_INFOstruct* symbol) {
  constexpr GeomFamily kFamily = GeomFamily::kPoint;
  // Both checks are needed in a mixed class: point geometry passes the first, but when the ID
  // names a line, `Holds` refuses it.
  return IsOf(geometry, kFamily) && Holds(id, kFamily) && UpdateObject(id, EditOf(geometry, record, symbol));
}

bool CShapeCls::line_Update(ObjectId id, const CGeomBase* geometry, const CRecord* record,
                            const LINSTYLE_INFOstruct* symbol) {
  constexpr GeomFamily kFamily = GeomFamily::kLine;
  return IsOf(geometry, kFamily) && Holds(id, kFamily) && UpdateObject(id, EditOf(geometry, record, symbol));
}

bool CShapeCls::polygon_Update(ObjectId id, const CGeomBase* geometry, const CRecord* record,
                               const PATTERN_INFOstruct* symbol) {
  constexpr GeomFamily kFamily = GeomFamily::kRegion;
  return IsOf(geometry, kFamily) && Holds(id, kFamily) && UpdateObject(id, EditOf(geometry, record, symbol));
}

template <class Symbol>
bool CFeatureCls::f_Update0(ObjectId id, const CGeomBase* geometry, const CRecord* record, const Symbol* symbol) {
  constexpr GeomFamily kFamily = std::is_same_v<Symbol, PNTSYMBOL_INFOstruct>  ? GeomFamily::kPoint
                                 : std::is_same_v<Symbol, LINSTYLE_INFOstruct> ? GeomFamily::kLine
                                                                               : GeomFamily::kRegion;
  // The type of the symbol sets the family, and new geometry counts before the stored shape.
  // Turning a line into a region along with a pattern passes; the same pattern with null geometry
  // is refused, as the shape stays a line. Without a symbol no family is checked.
  if (symbol && !(geometry ? IsOf(geometry, kFamily) : Holds(id, kFamily))) return false;
  return UpdateObject(id, EditOf(geometry, record, symbol));
}

// The template is defined in this file, so other files can link only to the three symbol types
// instantiated here.
template bool CFeatureCls::f_Update0(ObjectId, const CGeomBase*, const CRecord*, const PNTSYMBOL_INFOstruct*);
template bool CFeatureCls::f_Update0(ObjectId, const CGeomBase*, const CRecord*, const LINSTYLE_INFOstruct*);
template bool CFeatureCls::f_Update0(ObjectId, const CGeomBase*, const CRecord*, const PATTERN_INFOstruct*);

ObjectId CAnnotationCls::Append(D_DOT position, const CAnnDat& data, ObjectId feature_id, const CRecord* record) {
  return AppendObject(ObjectEdit::Of(Annotation(position, data, feature_id), record));
}

bool CAnnotationCls::Update(ObjectId id, const D_DOT* position, const CAnnDat* data, const CRecord* record) {
  const Feature* old = ReadFeature(id);
  if (!old) return false;

  // The outline depends on position and text data together, so the one that is not given comes
  // from the stored object.
  const Feature changed =
      Annotation(position ? *position : old->position, data ? *data : old->annotation, old->annotated_id);
  return UpdateObject(id, ObjectEdit::Of(changed, record));
}

Feature CAnnotationCls::Annotation(D_DOT position, const CAnnDat& data, ObjectId annotated_id) const {
  // This scale stays in use while the class is closed, as `GetScaleXY` then writes nothing.
  D_DOT scale{1, 1};
  GetScaleXY(&scale.x, &scale.y);
  return {.shape = Shape(data.Outline(position, scale)),
          .is_annotation = true,
          .position = position,
          .annotation = data,
          .annotated_id = annotated_id};
}

bool CAnnotationCls::UpdateScaleXY(double x, double y) {
  D_DOT old{};
  if (GetScaleXY(&old.x, &old.y) && old == D_DOT{x, y}) return true;

  Transaction transaction(GetGDataBase());
  // The order matters: `UpdateOutlines` reads the scale back from the class, so the new one must
  // be in place first. The commit is reached only when both steps succeed.
  return CSpatialCls::UpdateScaleXY(x, y) && UpdateOutlines() && transaction.Commit();
}

bool CAnnotationCls::UpdateOutlines() {
  CAnnotationSet all;
  if (!att_Select(nullptr, &all)) return false;

  for (const ObjectId id : all.ListIDs()) {
    const Feature* stored = ReadFeature(id);
    // An unreadable object is passed over, while a failed write ends the run and keeps
    // `UpdateScaleXY` from committing.
    if (!stored) continue;
    const Feature rescaled = Annotation(stored->position, stored->annotation, stored->annotated_id);
    if (!UpdateObject(id, ObjectEdit::Of(rescaled, nullptr))) return false;
  }
  return true;
}

bool CAnnotationCls::UpdateTxt(ObjectId id, std::string_view text) {
  CAnnDat data;
  // The whole text data is read and written back, so the other settings of the text stay, and
  // `Update` computes the outline for the new words.
  if (!GetDat(id, &data)) return false;

  data.text = text;
  return UpdateDat(id, data);
}

}  // namespace lumbra
