/*
 * Makes the street grid that the benchmarks draw and walk. GridPipe computes a pipe from its index
 * and the count alone, so the same pipes can be had again without reading a database.
 * CreatePipeGrid stores them all in one transaction, and PipeGrid keeps one such class for each
 * count.
 */
#include "bench/pipe_grid.h"

#include <cmath>
#include <map>
#include <stdexcept>

#include "tests/support/sample_database.h"

namespace lumbra {

GridPipe::GridPipe(int index, int count)
    : diameter(index * 7 % kGridDiameters), material(index % 3 ? "球墨铸铁" : "PE") {
  constexpr double kBend = 1;
  constexpr double kHalf = kGridPipeLength / 2;

  // Cut down to whole columns: a count of 10 gives 3 columns and 4 rows, the last with a single
  // pipe. The count has to be at least 1, as the next line divides by this.
  const int columns = static_cast<int>(std::sqrt(count));
  const int row = index / columns;
  const double x = index % columns * kGridPipeLength;
  const double y = row * kGridPipeLength;
  if (index % 2) {
    points = {{{x, y}, {x + kHalf, y + kBend}, {x + kGridPipeLength, y}}};
  } else {
    points = {{{x, y}, {x + kBend, y + kHalf}, {x, y + kGridPipeLength}}};
  }
}

void CreatePipeGrid(CSFeatureCls& pipes, int count) {
  static int grids = 0;
  const CGDataBase database = CreateLocalDatabase("Grid" + std::to_string(++grids));
  const CATT_STRU fields{CFIELD_HEAD::Of("管径", FieldType::kLong), CFIELD_HEAD::Text("材质", 16)};
  pipes.Create(&database, {"Pipes", SimpleGeometry::kLine}, &fields);

  Transaction transaction(&database);
  CRecord record(fields);
  CAnyLine line;
  for (int index = 0; index < count; ++index) {
    const GridPipe pipe(index, count);
    line.line.xy.assign(pipe.points.begin(), pipe.points.end());
    record.Set(0, pipe.diameter);
    record.Set(1, pipe.material);
    if (!pipes.line_Append(line, &record, &kDefaultLineStyle)) throw std::runtime_error(LastGeodbError().reason);
  }
  if (!transaction.Commit()) throw std::runtime_error(LastGeodbError().reason);
}

CSFeatureCls& PipeGrid(int count) {
  static std::map<int, CSFeatureCls> grids;
  // References into a std::map stay valid as it grows, so callers may keep the one returned.
  CSFeatureCls& pipes = grids[count];
  if (!pipes.HasOpened()) CreatePipeGrid(pipes, count);
  return pipes;
}

void WalkClass(CStoredCls& cls) {
  CSFeatureSet set;
  cls.att_Select(nullptr, &set);

  int64_t count = 0;
  for (int32_t at = set.MoveFirst(); at >= 0; at = set.MoveNext()) count += set.ReadFeature() != nullptr;
  // Relies on IDs that run from 1 without gaps: 10 objects leave 11 as the next free one.
  if (count + 1 != dynamic_cast<CTableCls&>(cls).GetFreeObjID()) throw std::runtime_error("The walk missed objects.");
}

}  // namespace lumbra
