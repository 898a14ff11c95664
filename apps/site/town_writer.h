#pragma once

#include <string_view>

#include "apps/site/town_data.h"
#include "apps/site/town_plan.h"
#include "platform/geodb/classes/feature_classes.h"

namespace lumbra {

/// Where the town's classes go.
struct TownDataset {
  CGDataBase& database;
  int32_t dataset_id;
  int32_t srs_id;

  void Create(CStoredCls& cls, std::string_view name, int16_t geometry_type, const CATT_STRU& fields) const;
};

/// A simple feature class being filled. Every operation throws when it fails.
class FeatureWriter {
 public:
  FeatureWriter(const TownDataset& dataset, std::string_view name, int16_t geometry_type, const CATT_STRU& fields);

  void Add(D_DOT point, const PNTSYMBOL_INFOstruct& symbol, RecordBuffer values);
  void Add(std::vector<D_DOT> line, const LINSTYLE_INFOstruct& style, RecordBuffer values);
  void Add(const CPolygon& region, uint32_t rgb, RecordBuffer values);

  int32_t id() { return class_.GetSpaceID(); }

 private:
  const CRecord* RecordOf(RecordBuffer values);

  CSFeatureCls class_;
  CRecord record_;
};

/// Blocks, buildings, the river, roads and names.
TownClasses WriteBaseMap(const TownDataset& dataset, const TownPlan& plan);

inline constexpr int kPipesPerStretch = 5;

/// Pipes, valves, hydrants and manholes. Answers the ID of their network.
int32_t WriteWaterNetwork(const TownDataset& dataset, const TownPlan& plan);

}  // namespace lumbra
