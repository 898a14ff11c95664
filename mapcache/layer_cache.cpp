/*
 * Loads one layer into memory: its settings, then every usable feature with its shape, bounds,
 * text and the index of its symbol. `Cache` leads the way: it picks the feature or the annotation
 * path, and both end in `CacheFeatures`, which walks the class once and hands each object to
 * `Add`. The grid, the layering and the themes come afterwards, because they are built from the
 * features or from the range of their IDs.
 */
#include "mapcache/layer_cache.h"

#include <limits>

#include "lumbra/document/interfaces/class_layers.h"
#include "platform/display/labels/label_info.h"
#include "platform/display/labels/label_spec.h"
#include "platform/geodb/classes/feature_classes.h"
#include "platform/geodb/classes/table_class.h"
#include "platform/geodb/kinds.h"
#include "platform/geodb/sets/object_set.h"

namespace lumbra {

std::string GetLayerLabelSpec(IMapLayer& layer) {
  Ref<ILabelInfo> labels;
  if (const auto features = As<ISFeatureLayer>(&layer)) features->get_LabelInfo(&labels);
  const LabelRecord* const record = labels ? labels->GetRecord(labels->GetKind()) : nullptr;
  return record ? record->spec : "";
}

bool CQelMapLayerCache::Cache(IMapLayer& layer, LeftOut* why) {
  // Gives the reason to a caller that wants one, and returns false so that each refusal is a
  // single return statement.
  const auto left_out = [why](LeftOut reason) {
    if (why) *why = reason;
    return false;
  };
  info_.Cache(layer);
  CSpatialCls* const cls = GetXClsPtrByLayer(layer);
  if (!cls) return left_out(LeftOut::kOtherKind);
  auto* const annotations = dynamic_cast<CAnnotationCls*>(cls);
  auto* const features = dynamic_cast<CSFeatureCls*>(cls);
  // A class that is neither kind has a null `features`, which ends the test before the dereference
  // and is reported as unreadable.
  if (!(annotations ? CacheACls(*annotations) : features && CacheSFCls(*features, GetLayerLabelSpec(layer))))
    return left_out(LeftOut::kUnreadable);

  const std::span<const CQelVectorEntry> all = vectors_.all();
  // Taking the first and last entries as the range relies on the features being in ascending order
  // of ID: 3, 7 and 12 give 3 to 12.
  const IdRange ids = all.empty() ? IdRange() : IdRange{all.front().id, all.back().id};
  // The span counts here, not the number of features, so two features with IDs far apart can be
  // enough to refuse a layer.
  if (ids.size() > IdRange::kWidest) return left_out(LeftOut::kIdsTooWide);
  grid_.Build(vectors_);
  if (info_.is_annotation) return true;

  // The result is ignored on purpose of the rule that grading is optional: a layer without it is
  // cached and shows its features at any scale the layer allows. Missing themes, in contrast,
  // leave the layer out.
  layering_.Cache(layer, *cls, ids);
  return themes_.Cache(layer, *cls, ids) || left_out(LeftOut::kNoThemes);
}

// These three belong together: the vectors hold indexes into the symbol tables, and the grid gives
// positions among the vectors.
void CQelMapLayerCache::Clear() {
  symbols_.Clear();
  vectors_.Clear();
  grid_.Clear();
}

bool CQelMapLayerCache::CacheSFCls(CSFeatureCls& cls, std::string_view label_spec) {
  info_.is_annotation = false;
  TakeEveryObjectId();
  return CacheFeatures(cls, label_spec);
}

bool CQelMapLayerCache::CacheACls(CAnnotationCls& cls) {
  info_.is_annotation = true;
  TakeEveryObjectId();
  // An annotation brings its own text, so the label specification is empty and no attribute
  // records are read.
  return CacheFeatures(cls, {});
}

// Any that a class gives an object, so that the class is walked once, and not first for its IDs.
void CQelMapLayerCache::TakeEveryObjectId() { vectors_.Initialize(1, std::numeric_limits<ObjectId>::max()); }

bool CQelMapLayerCache::CacheFeatures(CSpatialCls& cls, std::string_view label_spec) {
  CObjectSet objects;
  if (!cls.att_Select(nullptr, &objects)) return false;
  vectors_.Reserve(cls.GetObjCount());

  const std::vector<tagQelLabelItem> label_items = ParseLabelItems(label_spec);
  const int16_t geometry = cls.GetGeomType();
  CRecord record;
  std::string label;
  // A cursor that fails to read reports it once before the end. A layer that cannot be read whole is not cached, so
  // that no map is served with a part of it as if that were all.
  for (int32_t at = objects.MoveFirst(); at != kCursorAtEnd; at = objects.MoveNext()) {
    // The loop condition has already taken out `kCursorAtEnd`, so a negative position here is a
    // failed read.
    if (at < 0) return false;
    if (!label_items.empty()) {
      // `record` is reused from object to object. Without the reset, an object whose attributes
      // cannot be read would be labelled with those of the one before.
      if (!objects.att_Get(kCurrentObject, &record)) record.SetAllNull();
      label = ComposeLabel(label_items, [&](size_t item) { return record.CvtFldToString(label_items[item].field); });
    }
    // An object without a readable feature, or with an ID below the range set by
    // `TakeEveryObjectId`, is skipped without failing the layer.
    if (const Feature* const feature = objects.ReadFeature(); feature && feature->id >= 1)
      Add(*feature, label, geometry);
  }

  vectors_.ShrinkToFit();
  return true;
}

void CQelMapLayerCache::Add(const Feature& feature, std::string_view label, int16_t class_geometry) {
  const CGeomBase& shape = feature.shape.get();
  const bool one_family = class_geometry == SimpleGeometry::kPoint || class_geometry == SimpleGeometry::kLine ||
                          class_geometry == SimpleGeometry::kRegion;
  // Only data written by another program holds a shape of another family than its class's.
  if (!feature.is_annotation && one_family && static_cast<int16_t>(shape.Family()) != class_geometry) return;
  const auto add = [&](int32_t symbol) { vectors_.AddOrUpdate(feature.id, symbol, shape, shape.CalRect(), label); };

  if (!feature.is_annotation) {
    if (shape.Family() == GeomFamily::kPoint) add(CacheSymbol(feature.point));
    if (shape.Family() == GeomFamily::kLine) add(CacheSymbol(feature.line));
    if (shape.Family() == GeomFamily::kRegion) add(CacheSymbol(feature.region));
  } else if (feature.annotation.type == CAnnDat::kText) {
    // Text is stored as a single point, its position, but with the bounds of its whole shape, so
    // that it is still drawn when just a part of it is in view.
    vectors_.AddOrUpdate(feature.id, CacheSymbol(feature.annotation.style), CPoints(feature.position), shape.CalRect(),
                         feature.annotation.text);
  }
}

}  // namespace lumbra
