/*
 * Builds geometric networks and gives access to their classes. The entry of a network holds its
 * members with their roles, the tolerance and the ID of a node class, which `BuildNodes` fills
 * from the ends of the members' lines. `Create` does all of this within one store edit and then
 * opens the result, while `RebuildNodes` empties the node class and fills it again. Member classes
 * are opened on demand and kept in `opened_` until `Close`.
 */
#include "platform/geodb/classes/network.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/geodb/sets/selection.h"
#include "platform/geodb/store/object_writer.h"
#include "platform/os/progress.h"

namespace lumbra {
namespace {

using geodb::Code;
using geodb::Entry;
using geodb::Fail;
using geodb::ObjectReader;

/// The nodes found so far, on a grid so that only neighbours are compared.
class NodeGrid {
 public:
  // Cells are twice the tolerance wide, so the square that reaches one tolerance to each side of a
  // point spans at most two cells in each direction, and its four corners find them all. With
  // tolerance 0.5 the cells are 1 wide, and the point (0.9, 0.2) looks in columns 0 and 1 and rows
  // -1 and 0. The lower limit prevents a division by zero when the tolerance is 0.
  explicit NodeGrid(double tolerance) : tolerance_(tolerance), cell_size_(std::max(tolerance * 2, kSmallestCell)) {}

  /// False when a node lies within the tolerance already.
  bool Add(D_DOT point) {
    for (const double dx : {-tolerance_, tolerance_}) {
      for (const double dy : {-tolerance_, tolerance_}) {
        const auto [first, last] = nodes_.equal_range(CellOf({point.x + dx, point.y + dy}));
        const auto is_near = [&](const auto& node) {
          // The limit itself counts as near, so with tolerance 0 ends at exactly the same place
          // still share a node.
          return std::hypot(node.second.x - point.x, node.second.y - point.y) <= tolerance_;
        };
        if (std::any_of(first, last, is_near)) return false;
      }
    }
    // The first end found becomes the node and is never moved, so the result depends on the order
    // of the ends. With tolerance 1 and ends at x = 0, 0.8 and 1.6 on one line, 0.8 joins the node
    // at 0, but 1.6 gets its own.
    nodes_.emplace(CellOf(point), point);
    return true;
  }

 private:
  static constexpr double kSmallestCell = 1e-9;

  /// Cells may share a key, which costs only a comparison.
  size_t CellOf(D_DOT point) const {
    const std::hash<double> hash;
    return hash(std::floor(point.x / cell_size_)) * 31 + hash(std::floor(point.y / cell_size_));
  }

  double tolerance_;
  double cell_size_;
  std::unordered_multimap<size_t, D_DOT> nodes_;
};

void BuildNodes(const CGDataBase& database, const geodb::Settings& network) {
  geodb::Store& store = *database.store();
  ObjectReader nodes(database, store.Find(network.node_class_id), {});
  // The grid starts empty and knows nothing of nodes already stored, so the node class must be
  // empty before this runs.
  NodeGrid grid(network.tolerance);

  for (const NetworkMember& member : network.members) {
    // With this view a feature is read as the end points of its line, which is why the shape can
    // be cast to `CPoints` below.
    ObjectReader ends(database, store.Find(member.class_id), {SpaceKind::kNodeSet});
    // Only classes declared as lines give nodes; members of other types still belong to the
    // network.
    if (ends.entry().info.geometry_type != SimpleGeometry::kLine) continue;

    const geodb::Selection lines = geodb::Selection::WholeClass(ends);
    Progress progress("生成结点 " + ends.entry().info.name, lines.Count(ends));
    lines.ForEach(ends, [&](ObjectId id) {
      progress.Step();
      const Feature* line = ends.ReadFeature(id);
      if (!line) return;
      for (const D_3DOT& end : static_cast<const CPoints&>(line->shape.get()).xyz) {
        // Height is dropped, so ends that differ only in z share one node.
        const CPoints node({end.x, end.y});
        if (grid.Add({end.x, end.y})) InsertObject(nodes, {.geometry = &node});
      }
    });
  }
}

// A taken name gets underscores until it is free: for a network "roads", "roads_TopoNod" and then
// "roads_TopoNod_".
int32_t AddNodeClass(geodb::Store& store, const ClassInfo& network) {
  ClassInfo info{.name = network.name + "_TopoNod",
                 .geometry_type = SimpleGeometry::kPoint,
                 .dataset_id = network.dataset_id,
                 .srs_id = network.srs_id,
                 .kind = SpaceKind::kSimpleFeatureClass,
                 .owner = network.owner};
  while (store.Find(info.kind, info.name)) info.name += '_';
  return store.Add(info);
}

/// Answers the coordinate system of the first member.
int32_t CheckMembers(const geodb::Store& store, std::span<const NetworkMember> members) {
  for (const NetworkMember& member : members) {
    const std::shared_ptr<Entry> entry = store.Find(member.class_id);
    if (!entry || entry->info.kind != SpaceKind::kSimpleFeatureClass) Fail(Code::kNotFound, "网络的成员类不存在");
  }
  return members.empty() ? 0 : store.Find(members.front().class_id)->info.srs_id;
}

}  // namespace

int32_t CGeomNetCls::Create(const CGDataBase* database, std::string_view name, double tolerance, int32_t dataset_id,
                            std::span<const NetworkMember> members) {
  // A copy, since the caller may pass the database of this very network, and `Close` below comes
  // before `Open`.
  CGDataBase home = database ? *database : CGDataBase();
  const auto build = [&](geodb::Store& store) {
    // Written as a negation so that NaN is refused too, because every comparison with it is false.
    if (!(tolerance >= 0) || std::isinf(tolerance)) Fail(Code::kInvalid, "网络的容差无效");
    // The earlier network goes first to free the name for the new one, which gets an entry of its
    // own.
    if (const auto earlier = store.Find(SpaceKind::kNetwork, name)) store.Remove(earlier->info.id);

    const ClassInfo info{.name = std::string(name),
                         .dataset_id = dataset_id,
                         .srs_id = CheckMembers(store, members),
                         .kind = SpaceKind::kNetwork,
                         .owner = home.GetGDBServer() ? home.GetGDBServer()->GetLogin().user : ""};
    Entry& network = *store.Find(store.Add(info));
    network.settings.node_class_id = AddNodeClass(store, network.info);
    network.settings.members.assign(members.begin(), members.end());
    network.settings.tolerance = tolerance;
    store.Save(network);
    BuildNodes(home, network.settings);
    return network.info.id;
  };

  const int32_t id = geodb::Guarded([&] { return geodb::StoreOf(&home).Edit([&] { return build(*home.store()); }); });
  Close();
  return id > 0 && Open(&home, id) ? id : 0;
}

bool CGeomNetCls::RebuildNodes() {
  Transaction transaction(GetGDataBase());
  CSFeatureCls nodes;
  // Nothing is cleared unless the transaction has begun, and the commit comes only after the nodes
  // are built, so clearing and filling belong together.
  if (!transaction.HasBegun() || !nodes.Open(GetGDataBase(), GetTopoNodClsID()) || !nodes.Clear()) return false;

  return geodb::Guarded([&] { BuildNodes(*GetGDataBase(), reader_->entry().settings); }) && transaction.Commit();
}

void CGeomNetCls::Close() {
  // Callers that still hold a member keep it alive through their shared pointer, but later calls
  // give new objects.
  opened_.clear();
  CStoredCls::Close();
}

std::vector<std::shared_ptr<CSFeatureCls>> CGeomNetCls::GetAllSFeatureCls() {
  std::vector<std::shared_ptr<CSFeatureCls>> classes = GetMemberSFeatureCls();
  if (const std::shared_ptr<CSFeatureCls> nodes = OpenedMember(GetTopoNodClsID())) classes.push_back(nodes);
  return classes;
}

std::vector<std::shared_ptr<CSFeatureCls>> CGeomNetCls::GetMemberSFeatureCls() {
  if (!HasOpened()) return {};

  std::vector<std::shared_ptr<CSFeatureCls>> classes;
  for (const NetworkMember& member : reader_->entry().settings.members) {
    if (std::shared_ptr<CSFeatureCls> cls = OpenedMember(member.class_id)) classes.push_back(std::move(cls));
  }
  return classes;
}

std::shared_ptr<CSFeatureCls> CGeomNetCls::OpenedMember(int32_t class_id) {
  // The object stays in the map even when its class does not open, so a later call tries again
  // with the same object.
  std::shared_ptr<CSFeatureCls>& cls = opened_[class_id];
  if (!cls) cls = std::make_shared<CSFeatureCls>();
  return cls->HasOpened() || cls->Open(GetGDataBase(), class_id) ? cls : nullptr;
}

std::vector<NetworkMember> CGeomNetCls::GetMembers() const {
  return HasOpened() ? reader_->entry().settings.members : std::vector<NetworkMember>();
}

int32_t CGeomNetCls::GetTopoNodClsID() const { return HasOpened() ? reader_->entry().settings.node_class_id : 0; }

std::optional<NetworkMember> CGeomNetCls::GetFCls(int32_t class_id) const {
  if (!HasOpened()) return std::nullopt;

  const std::vector<NetworkMember>& members = reader_->entry().settings.members;
  const auto found = std::ranges::find(members, class_id, &NetworkMember::class_id);
  return found == members.end() ? std::nullopt : std::optional(*found);
}

std::optional<double> CGeomNetCls::GetTolerance() const {
  return HasOpened() ? std::optional(reader_->entry().settings.tolerance) : std::nullopt;
}

}  // namespace lumbra
