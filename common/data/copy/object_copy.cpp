#include "common/data/copy/class_copy.h"
#include "common/data/fields/record_map.h"
#include "platform/geodb/tools/rapid_copy.h"

namespace lumbra {
namespace {

bool HoldsShapes(int32_t kind) { return kind == SpaceKind::kFeatureClass || kind == SpaceKind::kSimpleFeatureClass; }

/// Reads the records of a set in the structure of another class.
class RecordFeed {
 public:
  RecordFeed(CQelDataSet& source, CQelDataCls& destination, const tagQelDataCopyOption& options) : source_(source) {
    source.GetAttStru(&from_);
    destination.GetAttStru(&to_);
    mapped_.SetStru(to_);
    if (from_ != to_ || options.MapsFields()) map_.emplace(from_, to_, options.field_map);
  }

  /// Null when it cannot be read.
  const CRecord* Current() {
    if (!source_.GetAtt(kCurrentObject, &read_)) return nullptr;
    return map_ ? map_->Copy(read_, &mapped_) : &read_;
  }

 private:
  CQelDataSet& source_;
  CATT_STRU from_;
  CATT_STRU to_;
  std::optional<CQelRecordMap> map_;
  CRecord read_;
  CRecord mapped_;
};

/// How a set copies object by object into a class: records into any object class, shapes and texts into a class of
/// their own kind and geometry. Any other pair copies nothing, and that is no failure.
enum class Pairing { kCopies, kDiffersInGeometry, kCopiesNothing };

Pairing PairingOf(const CQelDataSet& source, const CQelDataCls& destination) {
  const int32_t from = source.GetObjType();
  const int32_t to = destination.GetClassType();
  if (to == SpaceKind::kObjectClass) return Pairing::kCopies;

  const bool alike = (from == SpaceKind::kSimpleFeatureSet && to == SpaceKind::kSimpleFeatureClass) ||
                     (from == SpaceKind::kAnnotationSet && to == SpaceKind::kAnnotationClass);
  if (!alike) return Pairing::kCopiesNothing;
  return source.GetClassGeom() == destination.GetClassGeom() ? Pairing::kCopies : Pairing::kDiffersInGeometry;
}

ObjectId AppendFeature(CQelDataCls& destination, const Feature& feature, const CRecord* record) {
  if (feature.is_annotation) {
    return destination.AppendAnn(&feature.position, feature.annotation, feature.annotated_id, record, false);
  }

  const CGeomBase* geometry = &feature.shape.get();
  if (geometry->Family() == GeomFamily::kPoint) return destination.AppendPnt(geometry, record, &feature.point, false);
  if (geometry->Family() == GeomFamily::kLine) return destination.AppendLin(geometry, record, &feature.line, false);
  return destination.AppendReg(geometry, record, &feature.region, false);
}

/// An object that cannot be read is left out, like one without geometry in a class of shapes; neither is a failure.
/// Only a failed write is.
bool CopyCurrent(CQelDataSet& source, CQelDataCls& destination, RecordFeed& records, bool with_attributes) {
  const bool records_only = destination.GetSpaceType() == SpaceKind::kObjectClass;
  const CRecord* record = nullptr;
  if (with_attributes || records_only) {
    record = records.Current();
    if (!record) return true;
  }
  if (records_only) return destination.AppendObj(*record, false) > 0;

  const Feature* feature = source.ReadFeature();
  return !feature || AppendFeature(destination, *feature, record) > 0 || feature->shape.get().IsEmpty();
}

}  // namespace

bool CSRapidCopyXCls(CAttributeSpace* source, CAttributeSpace* destination, bool append) {
  auto* from = dynamic_cast<CAttributeSpace*>(Unwrapped(source));
  auto* to = dynamic_cast<CTableCls*>(Unwrapped(destination));
  CATT_STRU from_fields;
  CATT_STRU to_fields;
  if (!from || !to || !from->att_GetStru(&from_fields) || !to->att_GetStru(&to_fields)) return false;

  const int32_t from_kind = from->GetSpaceType();
  const int32_t to_kind = to->GetSpaceType();
  const bool fits = to_kind == SpaceKind::kObjectClass || (HoldsShapes(from_kind) && HoldsShapes(to_kind)) ||
                    (from_kind == SpaceKind::kAnnotationClass && to_kind == from_kind);
  if (!fits || from_fields != to_fields) return false;

  const RapidCopier copier;
  return append ? copier.Append7x_7x(*from, *to) : copier.Copy7x_7x(*from, *to);
}

bool CSCopyXClsRecords(CQelDataSet* source, CQelDataCls* destination, const tagQelDataCopyOption* options) {
  if (!source || !destination || !options) return false;

  int32_t at = source->MoveFirst();
  if (at == kCursorAtEnd) return true;
  const Pairing pairing = PairingOf(*source, *destination);
  if (pairing != Pairing::kCopies) return pairing == Pairing::kCopiesNothing;

  Transaction transaction(destination->GetGDataBase());
  RecordFeed records(*source, *destination, *options);
  for (; at >= 0; at = source->MoveNext()) {
    if (!CopyCurrent(*source, *destination, records, !options->Has(tagQelDataCopyOption::kNoAttributes))) return false;
  }
  return at == kCursorAtEnd && transaction.Commit();
}

}  // namespace lumbra
