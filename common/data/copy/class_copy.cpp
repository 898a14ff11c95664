/*
 * Copies a class or a whole network into a database, with all writes of one copy inside a
 * transaction that is committed last, so that an early return undoes them. A class copy selects
 * the source objects, finds, empties or creates the target, fills it by the fastest way that fits,
 * and then adds the global information. A network copy runs a class copy for each member and
 * builds the new network from the resulting IDs. The two URL functions resolve their names first
 * and then choose between these by the kind of the source.
 */
#include "common/data/copy/class_copy.h"

#include "common/data/copy/clip_copy.h"
#include "common/data/naming/data_identifier.h"
#include "common/data/naming/databases.h"
#include "common/data/naming/free_names.h"
#include "platform/geodb/tools/rapid_copy.h"
#include "platform/geometry/spatial_reference.h"
#include "platform/os/encoding.h"

namespace lumbra {
namespace {

using Options = tagQelDataCopyOption;

constexpr double kDefaultNetworkTolerance = 0.0015;

/// Where a class is to be made.
struct Place {
  CGDataBase* database;
  // Negative asks for a dataset named like the source's; 0 and above are taken as they are.
  int32_t dataset_id;
  std::string name;
  int32_t kind;
};

/// Coordinate systems are numbered by each database for itself.
int32_t CopyCoordinateSystem(const CGDataBase& from, int32_t id, CGDataBase& to) {
  MAP_SRSstruct srs;
  // A system that cannot be read gives 0, and the copy goes on with that ID.
  return from.sRef_Get(id, &srs) ? to.sRef_Append(srs) : 0;
}

bool CreateLike(CQelDataCls& source, tagQelXClsInfo info, const Place& place, const Options& options,
                CQelDataCls& target) {
  const CGDataBase& home = *source.GetGDataBase();
  // With -1, a source in dataset 3 gets a dataset of the same name in the target database, while a
  // source with dataset 0 stays at 0. The number 3 itself would mean nothing there, hence the way
  // through the name.
  const bool follows_source = place.dataset_id < 0 && info.dataset_id > 0;
  info.dataset_id =
      follows_source ? CSCreateFds(place.database, home.fds_GetName(info.dataset_id)) : std::max(place.dataset_id, 0);
  info.srs_id = CopyCoordinateSystem(home, info.srs_id, *place.database);
  info.name = place.name;
  info.kind = place.kind;
  info.feature_value = 0;

  CATT_STRU structure;
  // Without attributes the structure stays empty and the source's is not even read; otherwise an
  // unreadable structure fails the copy.
  if (!options.Has(Options::kNoAttributes) && !source.GetAttStru(&structure)) return false;
  return target.CreateByInfo(info, place.database, &structure) > 0;
}

bool PrepareExisting(CQelDataSet& selection, const Options& options, CQelDataCls& target) {
  // Comes before Clear, which would otherwise empty the source when both are the same class.
  if (CSEqualXCls(selection.GetDataCls(), &target)) return false;
  if (!options.Has(Options::kAppend) && !target.Clear()) return false;

  // A class that cannot take the new fields is filled as far as its own go.
  if (!options.Has(Options::kKeepStructure))
    CSUpdateXClsStru(&selection, &target, options.Has(Options::kMergeStructure));
  return true;
}

bool PlaceTarget(CQelDataSet& selection, Place place, const Options& options, CQelDataCls& target) {
  CQelDataCls& source = *selection.GetDataCls();
  tagQelXClsInfo info;
  if (!place.database || !source.GetInfo(&info)) return false;

  // From here on the kind is settled, which the lookup by kind and name below depends on.
  if (place.kind < 1) place.kind = info.kind;
  if (place.kind != info.kind && place.kind != SpaceKind::kObjectClass) return false;
  // Cut before the lookup, so that the name searched for is the one the class would be created
  // under.
  place.name = CutToGbkSize(place.name.empty() ? info.name : place.name, kLongestUrlName);

  if (place.database->xcls_IsExist(place.kind, place.name) > 0) {
    // Failing wins over renaming when both flags are set. With neither, the existing class is
    // reused where it is, and the requested dataset plays no part.
    if (options.Has(Options::kFailIfExists)) return false;
    if (!options.Has(Options::kRenameIfExists)) {
      return target.OpenByName(place.database, place.kind, place.name) && PrepareExisting(selection, options, target);
    }
    place.name = NumberedIfTaken(*place.database, place.name, place.kind);
  }
  return CreateLike(source, info, place, options, target);
}

bool CopyObjects(CQelDataSet& selection, CQelDataCls& target, const Options& options) {
  if (options.Has(Options::kNoObjects)) return true;

  // The bulk copy takes neither a condition nor a field map and carries the attributes along, so
  // any of these rules it out.
  const bool is_whole = (!options.condition || options.condition->IsEmpty()) && !options.MapsFields() &&
                        !options.Has(Options::kNoAttributes);
  // A failed bulk copy is not yet a failure of the whole: the slower ways below get their turn.
  if (is_whole && CSRapidCopyXCls(selection.GetDataCls(), &target, options.Has(Options::kAppend))) return true;

  // The overlay flags are read only on this path, so without kClip they change nothing. A clip can
  // answer negative codes such as -100, hence the comparison with 0.
  if (options.Has(Options::kClip)) return CSClipXClsData(&selection, &target, &options) > 0;
  return CSCopyXClsRecords(&selection, &target, &options);
}

int32_t CopyOpened(const CQelDataIdentifier& source, const Place& place, const Options* options) {
  if (source.kind == SpaceKind::kNetwork) {
    // The kind is not passed on, and a dataset of 0 differs between the two calls: a network takes
    // the source's dataset name, a class keeps 0.
    return CSCopyGeomNetData(source.object, place.database, place.dataset_id, place.name, options);
  }
  return CSCopyXClsData(source.object, nullptr, place.database, place.dataset_id, place.name, place.kind, options);
}

/// Copies each member class but the node class, which building the network makes anew. None when one cannot be
/// read or copied.
std::optional<std::vector<NetworkMember>> CopyMembers(CGeomNetCls& network, CGDataBase* database, int32_t dataset_id,
                                                      const tagQelDataCopyOption* options) {
  // The caller asks for the network's URL, which is known only once the network is built.
  Options member_options = options ? *options : Options();
  member_options.destination_url = nullptr;

  // A member that does not open would leave the copy without that class.
  const std::vector<std::shared_ptr<CSFeatureCls>> classes = network.GetMemberSFeatureCls();
  if (classes.size() != network.GetMembers().size()) return std::nullopt;

  std::vector<NetworkMember> members;
  for (const std::shared_ptr<CSFeatureCls>& cls : classes) {
    // The empty name and kind 0 let each member keep its own. In the source's own database that
    // name is taken by the member itself, so the copy succeeds there only with kRenameIfExists and
    // without kFailIfExists.
    const int32_t copy_id = CSCopyXClsData(cls.get(), nullptr, database, dataset_id, {}, 0, &member_options);
    if (copy_id < 1) return std::nullopt;
    members.push_back({.class_id = copy_id});
  }
  return members;
}

}  // namespace

int32_t CSCopyXClsData(CObjectSpace* source, CObjectSpace* destination, CGDataBase* database, int32_t dataset_id,
                       std::string_view name, int32_t kind, const tagQelDataCopyOption* options) {
  const Options settings = options ? *options : Options();
  source = Unwrapped(source);
  destination = Unwrapped(destination);
  if (!CSCastToAttributeSpace(source, CSGetSpaceKind(source))) return 0;
  if (destination && (!CSIsClsKind(CSGetSpaceKind(destination)) || CSEqualXCls(source, destination))) return 0;

  CQelDataSet selection;
  const bool of_annotations = source->GetSpaceType() == SpaceKind::kAnnotationClass;
  // The condition is applied before the target is touched, so a selection that fails changes
  // nothing in the destination.
  if (!selection.Select(source, settings.condition, of_annotations ? -1 : kWalkOnceCursor)) return 0;

  CQelDataCls target;
  // A destination that is not open counts as not given, and the place arguments decide instead.
  const bool is_given = target.Attach(destination) && target.IsOpened();
  // An open destination brings its own database; the argument is then ignored.
  Transaction transaction(is_given ? target.GetGDataBase() : database);
  if (!transaction.HasBegun()) return 0;

  if (!is_given && !PlaceTarget(selection, {database, dataset_id, std::string(name), kind}, settings, target)) return 0;
  if (!CopyObjects(selection, target, settings)) return 0;
  if (!settings.Has(Options::kNoGlobalInfo)) {
    CopyGlobalInf7x_7x(*selection.GetDataCls()->GetInnerCls(), *target.GetInnerCls());
  }
  if (!transaction.Commit()) return 0;

  // Written only after the commit, so a failed copy leaves the caller's string alone.
  if (settings.destination_url) *settings.destination_url = CSGetXClsUrlByPtr(&target);
  return target.GetSpaceID();
}

int32_t CSCopyGeomNetData(CObjectSpace* source, CGDataBase* database, int32_t dataset_id, std::string_view name,
                          const tagQelDataCopyOption* options) {
  auto* network = dynamic_cast<CGeomNetCls*>(source);
  const std::optional<ClassInfo> info = network ? network->GetInfo() : std::nullopt;
  const std::string dataset = info ? CSGetFdsName(network->GetGDataBase(), info->dataset_id) : std::string();
  // Also catches a source that is no network or has no readable info, so info holds a value from
  // here on.
  if (dataset.empty()) return 0;

  // Building a network replaces the one of that name, which must not be the source.
  if (name.empty()) name = info->name;
  if (name == info->name && CSEqualGDataBase(database, network->GetGDataBase())) return 0;

  // Begun ahead of CSCreateFds, so that a dataset made for this copy is undone with the rest.
  Transaction transaction(database);
  if (dataset_id < 1) dataset_id = CSCreateFds(database, dataset);
  if (!transaction.HasBegun() || dataset_id < 1) return 0;

  const std::optional<std::vector<NetworkMember>> members = CopyMembers(*network, database, dataset_id, options);
  if (!members) return 0;

  CGeomNetCls copy;
  const double tolerance = network->GetTolerance().value_or(kDefaultNetworkTolerance);
  const int32_t id = copy.Create(database, name, tolerance, dataset_id, *members);
  if (id < 1 || !transaction.Commit()) return 0;

  if (options && options->destination_url) *options->destination_url = CSGetXClsUrlByPtr(&copy);
  return id;
}

int32_t CSCopyUrlToCls(std::string_view source_url, CGDataBase* database, std::string_view name, int32_t kind,
                       int32_t dataset_id, const tagQelDataCopyOption* options) {
  // The temporary identifier lives until CopyOpened returns, so its object can be used throughout
  // the copy.
  return CopyOpened({source_url, true}, {database, dataset_id, std::string(name), kind}, options);
}

int32_t CSCopyUrlToUrl(std::string_view source_url, std::string_view target_url, const tagQelDataCopyOption* options) {
  // Opened and checked first, so that a bad source URL does not create a target database or
  // dataset.
  const CQelDataIdentifier source(source_url, true);
  if (!source.object || !CSEnsureUrlGDataBase(target_url)) return 0;

  // Resolved only now, because the database and dataset it names may have just been made.
  const CQelDataIdentifier target(target_url, true);
  return CopyOpened(source, {target.database_object, target.dataset_id, target.class_name, target.kind}, options);
}

bool CSMergeAttStru(const CATT_STRU* source, CATT_STRU* destination, bool merge) {
  if (!source || !destination) return false;
  // After this assignment the loop finds every name and adds nothing. With merge, source fields A
  // and B and destination fields B and C give B, C, A; without, A and B. Only names are compared,
  // so a merged B keeps the destination's definition.
  if (!merge) *destination = *source;

  for (const CFIELD_HEAD& head : source->fields) {
    if (destination->FieldIndex(head.name) < 0) destination->AppendFld(head);
  }
  return true;
}

bool CSUpdateXClsStru(CObjectSpace* source, CAttributeWrite* destination, bool merge) {
  auto* attributes = dynamic_cast<CAttributeSpace*>(source);
  CATT_STRU wanted;
  if (!attributes || !destination || !attributes->att_GetStru(&wanted)) return false;

  CATT_STRU structure;
  auto* readable = dynamic_cast<CAttributeSpace*>(destination);
  // Merging needs the destination's present fields, so it must be readable as well as writable.
  // Without merge the empty structure is simply overwritten.
  if (merge && !(readable && readable->att_GetStru(&structure))) return false;
  return CSMergeAttStru(&wanted, &structure, merge) && destination->att_SetStru(structure);
}

}  // namespace lumbra
