/*
 * Moves the map view to a shape. AimAtMap sets up a transformer when the map projects its layers,
 * Projected applies it to the shape's points, and GoTo passes the bounding box with a margin to
 * the shell.
 */
#include "suite/shell/data/object_locator.h"

#include "lumbra/document/map/map_interfaces.h"
#include "platform/geodb/classes/stored_class.h"
#include "platform/geometry/shapes.h"
#include "platform/geometry/spatial_reference.h"
#include "suite/project/project_library.h"
#include "suite/shell/shell_calls.h"

namespace lumbra {
namespace {

/// Leaves the transformer idle unless the current map projects its layers.
void AimAtMap(CoordinateTransformer& transformer, CStoredCls& cls) {
  Ref<IMap> map;
  int32_t projected = 0;
  MAP_SRSstruct* target = nullptr;
  if (!CXGetMap(CLGetGlobalQelData(), &map)) return;
  map->get_DynProjTransFlag(&projected);
  map->get_TargetSRS(&target);

  MAP_SRSstruct source;
  // Without a target or the class's own reference system there is nothing to convert between, so
  // the transformer stays as it was made.
  if (!projected || !target || !cls.GetGDataBase()->sRef_Get(cls.GetInfo().value_or(ClassInfo{}).srs_id, &source))
    return;
  transformer.SetSource(source);
  transformer.SetTarget(*target);
}

Shape Projected(const CGeomBase& shape, CoordinateTransformer& transformer) {
  // A polygon holds the points of any family here, so one Project call serves all; the family then
  // decides what is rebuilt.
  CPolygon runs;
  shape.AppendTo(runs);
  transformer.Project(runs.xy);
  if (shape.Family() == GeomFamily::kRegion) return Shape(runs);

  CPolyLine lines;
  lines.ne = runs.ne;
  for (const D_DOT& point : runs.xy) lines.xyz.push_back({point.x, point.y});
  if (shape.Family() == GeomFamily::kLine) return Shape(lines);

  CPoints points;
  points.xyz = lines.xyz;
  return Shape(points);
}

}  // namespace

void GoTo(CStoredCls& cls, const CGeomBase& shape) {
  CoordinateTransformer transformer;
  AimAtMap(transformer, cls);
  const Shape on_map = Projected(shape, transformer);

  const D_RECT bounds = on_map.get().CalRect();
  CLGoToRect(bounds.Grown(std::max(bounds.Width(), bounds.Height())));
}

}  // namespace lumbra
