#include "apps/site/site_builder.h"

#include <algorithm>

#include "apps/site/new_map.h"
#include "apps/site/town_data.h"
#include "apps/site/town_project.h"

namespace lumbra {
namespace {

/// What covers more of the map is drawn first.
int DrawingRank(const ClassInfo& info) {
  constexpr int16_t kOrder[] = {SimpleGeometry::kRegion, SimpleGeometry::kMixed, SimpleGeometry::kLine,
                                SimpleGeometry::kPoint};
  return static_cast<int>(std::ranges::find(kOrder, info.geometry_type) - kOrder);
}

}  // namespace

std::filesystem::path AddSampleMap(const std::string& name, int64_t pipes) {
  NewMap map(name);
  AddTownLayers(map, WriteTown(map.CreateDatabase(), pipes));
  return map.Deploy();
}

std::filesystem::path AddGeoPackageMap(const std::string& name, const std::filesystem::path& file) {
  NewMap map(name);
  std::vector<ClassInfo> tables = map.AttachDatabase(file).xcls_GetList(SpaceKind::kSimpleFeatureClass);
  if (tables.empty()) throw std::runtime_error(file.string() + " has no feature table.");

  std::ranges::stable_sort(tables, {}, DrawingRank);
  for (const ClassInfo& table : tables) map.AddLayer(table.id);
  return map.Deploy();
}

}  // namespace lumbra
