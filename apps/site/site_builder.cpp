/*
 * Fills a NewMap from one of two sources and deploys it. The town is written into a new database
 * and then given its layers. A GeoPackage is attached, and its classes are sorted into networks,
 * plain tables and pipe tables, the last being copied into a second database where networks are
 * built of them. Layers are added from the bottom up, so the order of the calls is the drawing
 * order, and a throw before Deploy lets NewMap undo everything.
 */
#include "apps/site/site_builder.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <span>

#include "apps/site/diameter_grades.h"
#include "apps/site/new_map.h"
#include "apps/site/town_data.h"
#include "apps/site/town_project.h"
#include "common/data/copy/class_copy.h"
#include "platform/geodb/classes/network.h"

namespace lumbra {
namespace {

/// What covers more of the map is drawn first.
int DrawingRank(const ClassInfo& info) {
  constexpr int16_t kOrder[] = {SimpleGeometry::kRegion, SimpleGeometry::kMixed, SimpleGeometry::kLine,
                                SimpleGeometry::kPoint};
  // The rank is the position in kOrder: 0 for regions, 3 for points, and 4 for a type that is not
  // listed, which is thus drawn last.
  return static_cast<int>(std::ranges::find(kOrder, info.geometry_type) - kOrder);
}

/// The simple feature classes that the networks show, their node classes among them.
std::set<int32_t> ShownThroughNetworks(CGDataBase& database, std::span<const ClassInfo> networks) {
  std::set<int32_t> members;
  for (const ClassInfo& info : networks) {
    CGeomNetCls network;
    if (!network.Open(&database, info.id)) continue;
    for (const auto& member : network.GetAllSFeatureCls()) members.insert(member->GetSpaceID());
  }
  return members;
}

/// Copies the pipes into `own` and builds a network of the copy there, of the pipes' name, and says so. Answers the
/// network's ID.
int32_t BuildNetworkOfCopy(CStoredCls& pipes, CGDataBase& own) {
  const std::string name = pipes.GetInfo().value().name;
  // Each pipe table has its own transaction, committed only once both the copy and its network
  // exist.
  Transaction transaction(&own);
  const int32_t copy = CSCopyXClsData(&pipes, nullptr, &own, pipes.GetDsID() > 0 ? -1 : 0, "", 0);
  Require(copy > 0, "copy " + name);
  const int32_t dataset_id = own.xcls_GetInfo(copy)->dataset_id;
  const NetworkMember member{.class_id = copy};
  const int32_t network = CGeomNetCls().Create(&own, name, kNodeTolerance, dataset_id, {&member, 1});
  Require(network > 0 && transaction.Commit(), "build a network of " + name);
  fmt::print(
      "Copied the {} pipes of \"{}\" into the site's own database \"{}\", {}, and built a network of them "
      "there: the map shows the copy, and edits go to it.\n",
      pipes.GetObjCount(), name, own.GetName(), own.GetFile().string());
  return network;
}

}  // namespace

std::filesystem::path AddSampleMap(const std::string& name, int64_t pipes) {
  NewMap map(name);
  AddTownLayers(map, WriteTown(map.CreateDatabase(), pipes));
  return map.Deploy();
}

std::filesystem::path AddGeoPackageMap(const std::string& name, const std::filesystem::path& file) {
  NewMap map(name);
  CGDataBase& database = map.AttachDatabase(file);
  const std::vector<ClassInfo> networks = database.xcls_GetList(SpaceKind::kNetwork);
  std::vector<ClassInfo> tables = database.xcls_GetList(SpaceKind::kSimpleFeatureClass);
  // A table that a network already shows would otherwise get a second layer of its own. The set is
  // computed once, when the lambda is made.
  std::erase_if(tables, [members = ShownThroughNetworks(database, networks)](const ClassInfo& table) {
    return members.contains(table.id);
  });
  // This looks at what is left after the removal, so a file whose tables all belong to networks
  // still passes.
  if (tables.empty() && networks.empty()) throw std::runtime_error(file.string() + " has no feature table.");

  // The sort is stable, so tables of the same geometry keep the order in which the database lists
  // them.
  std::ranges::stable_sort(tables, {}, DrawingRank);
  std::vector<std::unique_ptr<CStoredCls>> pipes;
  for (const ClassInfo& table : tables) {
    std::unique_ptr<CStoredCls> opened = OpenClass(&database, table.id);
    auto* const lines = dynamic_cast<CSFeatureCls*>(opened.get());
    if (table.geometry_type == SimpleGeometry::kLine && lines && HasDiameterField(*lines)) {
      // Pipe tables get no layer here. They stay open in this list until they are copied below.
      pipes.push_back(std::move(opened));
    } else {
      map.AddLayer(table.id);
    }
  }
  // Networks go over the plain tables, and annotations over everything, as the town's do.
  for (const ClassInfo& network : networks) GradeNetworkByDiameter(*map.AddLayer(network.id));
  if (!pipes.empty()) {
    // The second database is made only when there are pipes to copy. The attached file is already
    // the first one, so the suffix takes effect.
    CGDataBase& own = map.CreateDatabase("-network");
    for (const std::unique_ptr<CStoredCls>& lines : pipes) {
      GradeNetworkByDiameter(*map.AddLayer(own, BuildNetworkOfCopy(*lines, own)));
    }
  }
  for (const ClassInfo& notes : database.xcls_GetList(SpaceKind::kAnnotationClass)) map.AddLayer(notes.id);
  return map.Deploy();
}

}  // namespace lumbra
