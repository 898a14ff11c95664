/*
 * Cuts the objects of one class at the regions of another and appends what is kept to a third. The
 * regions are first gathered into one area; a Cutter then decides for each candidate whether it is
 * kept whole, cut or dropped. Attributes and drawing parameters come from the source object, the
 * geometry from the cut.
 */
#include "platform/geodb/tools/overlay.h"

#include "platform/geodb/sets/selection.h"
#include "platform/geodb/store/object_writer.h"
#include "platform/geometry/region.h"

namespace lumbra {
namespace {

using geodb::Code;
using geodb::Fail;
using geodb::ObjectReader;
using geodb::ReaderOf;

// Puts the polygons of all region objects into one list, without merging those that overlap. A
// class without regions gives an empty area.
CMultiPolygon RegionsOf(CSpatialCls& cls) {
  CMultiPolygon all;
  const auto walker = ReaderOf(cls).With({SpaceKind::kRegionSet});
  RunQuery(*walker, {}).ForEach(*walker, [&](ObjectId id) {
    CMultiPolygon parts;
    if (const Feature* feature = walker->ReadFeature(id)) parts.Assign(feature->shape.get());
    all.polygons.insert(all.polygons.end(), parts.polygons.begin(), parts.polygons.end());
  });
  return all;
}

/// Keeps one side of a region's boundary.
class Cutter {
 public:
  Cutter(const CGeomBase& area, bool keep_inside) : region_(area), keep_inside_(keep_inside) {}

  /// Empty when nothing is kept. A shape that the boundary does not touch keeps its form, and so its curves.
  Shape Cut(const Feature& feature) const {
    const CGeomBase& shape = feature.shape.get();
    if (feature.is_annotation) return Keeps(feature.position) ? feature.shape : Shape();
    // The two cheap outcomes come first: wholly outside, then wholly inside. Only a shape that
    // crosses the boundary reaches the cutting below.
    if (!region_.Intersects(shape)) return keep_inside_ ? Shape() : feature.shape;
    if (region_.Contains(shape)) return keep_inside_ ? feature.shape : Shape();
    if (shape.Family() == GeomFamily::kLine) return Clip<CMultiLine>(shape);
    if (shape.Family() == GeomFamily::kRegion) return Clip<CMultiPolygon>(shape);

    // What is left must be points, which the cast relies on. Each point is judged alone: of 5
    // points with 2 inside, one mode keeps 2 and the other 3.
    CPoints points = static_cast<const CPoints&>(shape);
    std::erase_if(points.xyz, [this](const D_3DOT& point) { return !Keeps({point.x, point.y}); });
    return Shape(points);
  }

 private:
  // Both modes use the same test, so a point is kept in exactly one of them.
  bool Keeps(D_DOT point) const { return region_.Intersects(CPoints(point)) == keep_inside_; }

  template <class Parts>
  Shape Clip(const CGeomBase& shape) const {
    Parts kept;
    // Only the wanted side gets a place to be written to; the other is passed as null.
    if (!region_.Clip(shape, keep_inside_ ? &kept : nullptr, keep_inside_ ? nullptr : &kept))
      Fail(Code::kInvalid, "无法裁剪几何图形");
    return Shape(kept);
  }

  Region region_;
  bool keep_inside_;
};

}  // namespace

bool OverlayClasses(CSpatialCls& source, CSpatialCls& clip, CSpatialCls& destination, OverlayMode mode) {
  return geodb::Guarded([&] {
    if (mode != OverlayMode::kKeepInside && mode != OverlayMode::kKeepOutside) Fail(Code::kInvalid, "叠加方式无效");
    const CMultiPolygon area = RegionsOf(clip);
    const Cutter cutter(area, mode == OverlayMode::kKeepInside);
    geodb::Query candidates{.mode = SpatialMode::kNear};
    // Objects far from the area can add nothing inside it. When the outside is kept they count in
    // full, so the search then has no bounds.
    if (mode == OverlayMode::kKeepInside) candidates.bounds = area.CalRect();

    ObjectReader& target = ReaderOf(destination);
    const auto walker = ReaderOf(source).With({});
    CRecord record;
    const auto cut_one = [&](ObjectId id) {
      const Feature* feature = walker->ReadFeature(id);
      const Shape kept = feature ? cutter.Cut(*feature) : Shape();
      if (kept.get().IsEmpty()) return;

      walker->ReadRecord(id, record);
      auto edit = geodb::ObjectEdit::Of(*feature, &record);
      // The edit only points to the cut shape, which must live until InsertObject returns.
      edit.geometry = &kept.get();
      InsertObject(target, edit);
    };
    // One Edit around the whole run, so that a failure at any object also undoes the earlier
    // inserts.
    target.store().Edit([&] { RunQuery(*walker, candidates).ForEach(*walker, cut_one); });
  });
}

}  // namespace lumbra
