#include "bench/pipe_grid.h"

#include <cmath>
#include <map>
#include <stdexcept>

#include "platform/geodb/error.h"
#include "tests/support/sample_database.h"

namespace lumbra {
namespace {

void Fill(CSFeatureCls& pipes, int count) {
  const CGDataBase database = CreateLocalDatabase("Grid" + std::to_string(count));
  const CATT_STRU fields{CFIELD_HEAD::Of("管径", FieldType::kLong), CFIELD_HEAD::Text("材质", 16)};
  pipes.Create(&database, {"Pipes", SimpleGeometry::kLine}, &fields);

  Transaction transaction(&database);
  CRecord record(fields);
  const int columns = static_cast<int>(std::sqrt(count));
  for (int index = 0; index < count; ++index) {
    const D_DOT start{index % columns * kGridPipeLength, index / columns * kGridPipeLength};
    const D_DOT end = index % 2 ? D_DOT{start.x + kGridPipeLength, start.y} : D_DOT{start.x, start.y + kGridPipeLength};
    record.SetLongVal("管径", index * 7 % kGridDiameters);
    record.Set("材质", index % 3 ? "球墨铸铁" : "PE");
    pipes.line_Append(CAnyLine({start, end}), &record, nullptr);
  }
  if (!transaction.Commit() || pipes.GetObjCount() != count) throw std::runtime_error(LastGeodbError().reason);
}

}  // namespace

CSFeatureCls& PipeGrid(int count) {
  static std::map<int, CSFeatureCls> grids;
  CSFeatureCls& pipes = grids[count];
  if (!pipes.HasOpened()) Fill(pipes, count);
  return pipes;
}

void WalkClass(CStoredCls& cls) {
  CSFeatureSet set;
  cls.att_Select(nullptr, &set);

  int64_t count = 0;
  for (int32_t at = set.MoveFirst(); at >= 0; at = set.MoveNext()) count += set.ReadFeature() != nullptr;
  if (count != cls.GetObjCount()) throw std::runtime_error("The walk missed objects.");
}

}  // namespace lumbra
