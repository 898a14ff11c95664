/*
 * Tests shapes against an area and cuts them at its boundary with GEOS. For the tests, Region
 * compares bounding rectangles first and turns to Prepared only when these leave the answer open.
 * Prepared converts the shape, lets GEOS repair it if it is invalid, and runs the predicate or
 * overlay; the pieces of a cut are converted back one by one. Reader, writer and geometries of a
 * Prepared share its one GEOS context.
 */
#include "platform/geometry/region.h"

#define GEOS_USE_ONLY_R_API
#include <geos_c.h>

#include "platform/geometry/shape_codec.h"
#include "platform/storage/archive.h"

namespace lumbra {
namespace {

/// Frees a GEOS object through the context that made it.
template <class T, void (*Free)(GEOSContextHandle_t, T*)>
struct Deleter {
  void operator()(T* object) const { Free(context, object); }
  GEOSContextHandle_t context;
};

using Geometry = std::unique_ptr<GEOSGeometry, Deleter<GEOSGeometry, GEOSGeom_destroy_r>>;

/// GEOS crashes on coordinates that are no numbers, or so large that its products of them are none.
bool IsComputable(const CGeomBase& geometry) {
  // With coordinates up to 1e50 even a product of six stays near 1e300, under the limit of a
  // double at about 1.8e308.
  constexpr D_RECT kSafe = D_RECT::Around({}, 1e50);
  Paths paths;
  geometry.AppendTo(paths);
  // Each point is tested because CalRect would hide a NaN: its min and max skip such a value,
  // while Contains fails on it.
  return std::ranges::all_of(paths.xy, [&](D_DOT point) { return kSafe.Contains(point); });
}

void Collect(const CGeomBase& part, CMultiLine& lines) {
  // Assign returns false for another family, which is what filters out a point left over from
  // cutting lines.
  if (CAnyLine line; line.Assign(part) && !line.IsEmpty()) lines.lines.push_back(std::move(line));
}

void Collect(const CGeomBase& part, CMultiPolygon& regions) {
  if (CAnyPolygon polygon; polygon.Assign(part) && !polygon.IsEmpty()) regions.polygons.push_back(std::move(polygon));
}

}  // namespace

/// Shapes travel to and from GEOS as well-known binary.
class Region::Prepared {
 public:
  explicit Prepared(const CGeomBase& area)
      : area_(ToGeos(area)), prepared_(area_ ? GEOSPrepare_r(context(), area_.get()) : nullptr, {context()}) {}

  bool Test(decltype(&GEOSPreparedCovers_r) predicate, const CGeomBase& geometry) const {
    const Geometry other = ToGeos(geometry);
    // GEOS predicates return 1 for true, 0 for false and 2 for an exception, so a failure counts
    // as no.
    return prepared_ && other && predicate(context(), prepared_.get(), other.get()) == 1;
  }

  template <class Parts>
  bool Clip(const CGeomBase& geometry, Parts* inside, Parts* outside) const {
    const Geometry whole = ToGeos(geometry);
    if (!area_ || !whole) return false;

    // What lies wholly on one side keeps its curves, heights and direction.
    const bool covered = GEOSPreparedCovers_r(context(), prepared_.get(), whole.get()) == 1;
    // An exception, reported as 2, matches neither test and falls through to the overlay, which
    // reports its own failure.
    if (covered || GEOSPreparedIntersects_r(context(), prepared_.get(), whole.get()) == 0) {
      Parts all;
      if (!all.Assign(geometry)) return false;
      if (inside) *inside = covered ? all : Parts();
      if (outside) *outside = covered ? Parts() : all;
      return true;
    }
    // The outside is computed only after the inside succeeded. When the second step fails, the
    // inside has already been replaced.
    return Overlay(GEOSIntersection_r, *whole, inside) && Overlay(GEOSDifference_r, *whole, outside);
  }

 private:
  GEOSContextHandle_t context() const { return context_.get(); }
  Geometry Own(GEOSGeometry* geometry) const { return {geometry, {context()}}; }

  Geometry ToGeos(const CGeomBase& geometry) const {
    if (!IsComputable(geometry)) return Own(nullptr);

    Writer wkb;
    WriteWkb(geometry, wkb);
    const auto* const bytes = reinterpret_cast<const unsigned char*>(wkb.bytes().data());
    Geometry result = Own(GEOSWKBReader_read_r(context(), reader_.get(), bytes, wkb.bytes().size()));
    if (!result || GEOSisValid_r(context(), result.get()) == 1) return result;
    // A ring through (0,0), (2,2), (2,0), (0,2) crosses itself at (1,1) and becomes two triangles
    // here. The result may therefore have more parts, or another type, than the input.
    return Own(GEOSMakeValid_r(context(), result.get()));
  }

  template <class Parts>
  bool Overlay(decltype(&GEOSIntersection_r) operation, const GEOSGeometry& geometry, Parts* parts) const {
    // A part that nobody asked for costs no overlay and counts as success.
    if (!parts) return true;
    const Geometry result = Own(operation(context(), &geometry, area_.get()));
    *parts = Parts();
    if (result) CollectAll(*result, *parts);
    return result != nullptr;
  }

  /// Parts of another family, where two shapes only touch, are left out.
  template <class Parts>
  void CollectAll(const GEOSGeometry& geometry, Parts& parts) const {
    // GEOS numbers its simple types 0 to 3 and collections from 4. Collections may nest, hence the
    // recursion. The parts still belong to the collection, so they are not wrapped in Own.
    if (GEOSGeomTypeId_r(context(), &geometry) >= GEOS_MULTIPOINT) {
      for (int i = 0; i < GEOSGetNumGeometries_r(context(), &geometry); ++i) {
        CollectAll(*GEOSGetGeometryN_r(context(), &geometry, i), parts);
      }
      return;
    }

    size_t size = 0;
    // Output dimension 3 lets heights through; with 2 the writer would drop them.
    GEOSWKBWriter_setOutputDimension_r(context(), writer_.get(), 3);
    const std::unique_ptr<void, Deleter<void, GEOSFree_r>> wkb(
        GEOSWKBWriter_write_r(context(), writer_.get(), &geometry, &size), {context()});
    if (Shape part; wkb && ReadWkb({static_cast<const char*>(wkb.get()), size}, &part)) Collect(part.get(), parts);
  }

  // Declaration order matters: members are destroyed in reverse, so the prepared area goes before
  // the geometry it refers to, and the context goes last, after everything freed through it.
  std::unique_ptr<GEOSContextHandle_HS, decltype(&GEOS_finish_r)> context_{GEOS_init_r(), GEOS_finish_r};
  std::unique_ptr<GEOSWKBReader, Deleter<GEOSWKBReader, GEOSWKBReader_destroy_r>> reader_{
      GEOSWKBReader_create_r(context()), {context()}};
  std::unique_ptr<GEOSWKBWriter, Deleter<GEOSWKBWriter, GEOSWKBWriter_destroy_r>> writer_{
      GEOSWKBWriter_create_r(context()), {context()}};
  Geometry area_;
  std::unique_ptr<const GEOSPreparedGeometry, Deleter<const GEOSPreparedGeometry, GEOSPreparedGeom_destroy_r>>
      prepared_;
};

Region::Region(const CGeomBase& area) : bounds_(area.CalRect()), prepared_(std::make_unique<Prepared>(area)) {}

// Defined here, where Prepared is complete, because unique_ptr needs the full type to delete it.
Region::~Region() = default;

bool Region::Intersects(const CGeomBase& geometry) const {
  return bounds_.Intersects(geometry.CalRect()) && prepared_->Test(GEOSPreparedIntersects_r, geometry);
}

bool Region::Contains(const CGeomBase& geometry) const {
  // Covers accepts a shape that lies on the boundary, which the GEOS predicate named contains
  // would refuse. The infinite bounds of an empty shape pass the rectangle test, so the predicate
  // decides there.
  return bounds_.Contains(geometry.CalRect()) && prepared_->Test(GEOSPreparedCovers_r, geometry);
}

bool Region::Clip(const CGeomBase& lines, CMultiLine* inside, CMultiLine* outside) const {
  // Without the family test, a region that straddles the boundary would report success with no
  // lines, since Collect drops its polygons.
  return lines.Family() == GeomFamily::kLine && prepared_->Clip(lines, inside, outside);
}

bool Region::Clip(const CGeomBase& regions, CMultiPolygon* inside, CMultiPolygon* outside) const {
  return regions.Family() == GeomFamily::kRegion && prepared_->Clip(regions, inside, outside);
}

}  // namespace lumbra
