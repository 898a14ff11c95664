/*
 * Copies the part of a class that lies in the area of a condition. Without an area everything goes
 * through the record copy. With an overlay flag, the area becomes the single object of a helper
 * class, and the overlay tool does the work on both classes. Otherwise simple features are
 * selected by the area, cut one by one and appended in one transaction, while annotations are
 * copied uncut.
 */
#include "common/data/copy/clip_copy.h"

#include <fmt/format.h>

#include <algorithm>

#include "common/data/geometry/geom.h"
#include "platform/geodb/sets/sets.h"
#include "platform/geodb/tools/overlay.h"
#include "platform/geometry/region.h"
#include "platform/os/clock.h"
#include "platform/os/messages.h"

namespace lumbra {
namespace {

using Options = tagQelDataCopyOption;

// A line that runs through the area twice leaves two pieces: from a single line they become two
// objects with the same record and line settings, from a multi-line one object. An empty piece is
// skipped as success, and the first failed write stops the rest.
bool AppendLinesInside(const Region& region, const Feature& feature, const CRecord* record, CSFeatureCls& destination) {
  CMultiLine inside;
  if (!region.Clip(feature.shape.get(), &inside)) return false;

  const auto append = [&](const CGeomBase& line) {
    return line.IsEmpty() || destination.line_Append(line, record, &feature.line) > 0;
  };
  return feature.shape.get().Type() == GeomType::kMultiLine ? append(inside)
                                                            : std::ranges::all_of(inside.lines, append);
}

bool AppendPartInside(const Region& region, const Feature& feature, const CRecord* record, CSFeatureCls& destination) {
  const CGeomBase& geometry = feature.shape.get();
  // A point cannot be cut, and the selection by region has already picked it.
  if (geometry.Family() == GeomFamily::kPoint) return destination.pnt_Append(geometry, record, &feature.point) > 0;
  if (geometry.Family() == GeomFamily::kLine) return AppendLinesInside(region, feature, record, destination);

  CMultiPolygon inside;
  if (!region.Clip(geometry, &inside)) return false;
  // Nothing left inside is success without a write.
  return inside.IsEmpty() || destination.polygon_Append(inside, record, &feature.region) > 0;
}

bool AreaOf(const CConditionOBJ& condition, CPolygon* area) {
  D_RECT rect;
  // A rectangle is tried first and turned into a polygon, so callers deal with one shape only.
  // False means that the condition has no area.
  return condition.GetSpaCondition(&rect) ? CSRectToPolygon(&rect, area) : condition.GetSpaCondition(area);
}

int32_t Overlay(CSpatialCls& source, const CPolygon& area, CSpatialCls& destination, OverlayMode mode) {
  CQelDataCls clip;
  // Created with a null database, apart from the source and destination. Its two failures have
  // codes of their own, to tell them from a result of the overlay itself.
  if (clip.Create(SpaceKind::kSimpleFeatureClass, nullptr, SimpleGeometry::kRegion, {}) < 1) return kNoClipClass;
  if (clip.AppendReg(&area, nullptr, nullptr, false) < 1) return kClipRegionNotStored;
  return OverlayClasses(source, *clip.AsSFeatureCls(), destination, mode);
}

/// Object by object, and the debugger hears how long it took. Annotations are not cut: each is copied as it is.
bool ClipObjects(CQelDataSet& source, CQelDataCls& destination, const CPolygon& area, const CConditionOBJ& condition,
                 const Options& options) {
  CQelDataCls* const owner = source.GetDataCls();
  CSFeatureCls* const features = owner->AsSFeatureCls();
  const std::chrono::milliseconds start = TickCount();
  // Features are selected anew from their class, by area and attribute clause; only annotations
  // are read from the source set. The caller has made sure that the class is one of the two and
  // that the destination has the same type.
  const bool copied = features ? CSSpatialSelectToXCls(features, destination.AsSFeatureCls(), &area,
                                                       condition.GetAttCondition(), options.Has(Options::kNoAttributes))
                               : CSCopyXClsRecords(&source, &destination, &options);
  const std::chrono::milliseconds took = TickCount() - start;
  DebugOutput(fmt::format("\n{} {} 裁剪耗时: {} 毫秒\n", features ? "简单要素类" : "注记类", CSGetXClsNameByPtr(owner),
                          took.count()));
  return copied;
}

}  // namespace

int32_t CSClipXClsData(CQelDataSet* source, CQelDataCls* destination, const tagQelDataCopyOption* options) {
  if (!source || !destination || !options) return 0;

  const CConditionOBJ* condition = options->condition ? options->condition->condition_object() : nullptr;
  CPolygon area;
  // The bool of the record copy becomes 1 or 0, which fits the rule that above 0 is success.
  if (!condition || !AreaOf(*condition, &area)) return CSCopyXClsRecords(source, destination, options);

  CQelDataCls* owner = source->GetDataCls();
  // Stricter than the record copy: with an area, a simple feature class cannot go into an object
  // class, and the answer is 0.
  if (!owner || owner->GetClassType() != destination->GetClassType()) return 0;
  CSFeatureCls* features = owner->AsSFeatureCls();
  if (!features && !owner->AsAnnotationCls()) return 0;

  if (options->Has(Options::kOverlayInside) || options->Has(Options::kOverlayOutside)) {
    const auto mode = options->Has(Options::kOverlayOutside) ? OverlayMode::kKeepOutside : OverlayMode::kKeepInside;
    // The overlay gets the whole class and the area, but not the attribute clause. The reference
    // casts throw if an inner class is not spatial.
    return Overlay(dynamic_cast<CSpatialCls&>(*owner->GetInnerCls()), area,
                   dynamic_cast<CSpatialCls&>(*destination->GetInnerCls()), mode);
  }

  return ClipObjects(*source, *destination, area, *condition, *options);
}

bool CSSpatialSelectToXCls(CSFeatureCls* source, CSFeatureCls* destination, const CPolygon* region,
                           std::string_view clause, bool no_attributes) {
  if (!source || !destination || !region) return false;

  // A class that lies inside the region's bounds is copied whole, whatever the clause says.
  D_RECT range;
  // The bulk copy would bring the attributes along, so leaving them out forces the walk below.
  if (!no_attributes && source->GetRange(&range) && region->CalRect().Contains(range)) {
    return CSRapidCopyXCls(source, destination, false);
  }

  CSFeatureSet set;
  set.SetCursorType(kWalkOnceCursor);
  if (!source->RegSelect(*region, &set, SpatialMode::kIntersects, {.filter = clause})) return false;

  // Built once, because every object of the walk is cut against the same region.
  const Region prepared(*region);
  Transaction transaction(destination->GetGDataBase());
  CRecord record;
  int32_t at = set.MoveFirst();
  for (; at >= 0; at = set.MoveNext()) {
    // An object that cannot be read is left out; only a failed write fails the copy.
    if (!no_attributes && !set.att_Get(kCurrentObject, &record)) continue;

    const Feature* feature = set.ReadFeature();
    if (feature && !AppendPartInside(prepared, *feature, no_attributes ? nullptr : &record, *destination)) return false;
  }
  // The walk also stops at a negative position that is not the end; that counts as failure, and
  // what was appended is not committed. An empty selection reaches the end at once and succeeds.
  return at == kCursorAtEnd && transaction.Commit();
}

}  // namespace lumbra
