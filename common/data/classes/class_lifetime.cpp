/*
 * Opens, creates and removes classes and feature datasets, named by ID, name or URL. Opening ends
 * in OpenInPlace or in an identity that already holds the opened object. Creating by URL looks up
 * the place, removes the old class if asked to and makes the new one, all in one transaction. The
 * removals meet in CSRemoveXCls, and datasets come from CSCreateFds, which also serves the
 * creation of classes.
 */
#include "common/data/classes/class_helpers.h"
#include "common/data/classes/data_class.h"
#include "common/data/naming/data_identifier.h"
#include "common/data/naming/free_names.h"
#include "platform/object/text.h"

namespace lumbra {
namespace {

bool OpenInPlace(CObjectSpace* object, const CGDataBase* database, int32_t id) {
  if (CQelDataCls* wrapper = CSCastToDataCls(object)) return wrapper->Open(database, id);

  auto* cls = dynamic_cast<CStoredCls*>(object);
  return cls && cls->Open(database, id);
}

bool CanBeCreatedByUrl(int32_t kind) {
  return IsTableKind(kind) || kind == SpaceKind::kRasterCatalog || kind == SpaceKind::kRasterDataset ||
         kind == SpaceKind::kMapSet;
}

XClsPtr CreateClass(const CQelDataIdentifier& place, int32_t geometry, const CATT_STRU* attributes) {
  CGDataBase* database = place.database_object;
  if (!IsTableKind(place.kind)) {
    // `place.kind` has to have passed CanBeCreatedByUrl. These kinds are created by name alone,
    // and the dataset of the URL is not used for them.
    std::unique_ptr<CStoredCls> cls = MakeClass(place.kind);
    return cls->Create(database, {.name = place.class_name}) > 0 ? std::move(cls) : nullptr;
  }

  CQelDataCls cls;
  // The dataset is made or found before the class, inside the caller's transaction. A URL without
  // a dataset gives an empty name, for which CSCreateFds returns 0.
  cls.Create(place.kind, database, geometry, place.class_name, CSCreateFds(database, place.dataset), attributes);
  return cls.Detach();
}

/// Identifies a URL without opening its class, in objects of the caller's that outlive the identity, so that a class
/// that no longer opens can still be found.
bool LookUp(std::string_view url, CGDBServer& server, CGDataBase& database, CQelDataIdentifier& identity) {
  identity.url = url;
  identity.server_object = &server;
  identity.database_object = &database;
  return identity.Identify(false);
}

}  // namespace

bool CSOpenXClsByID(const CGDataBase* database, int32_t id, int32_t& kind, XClsPtr& object) {
  // The kind looked up is written back to the caller, even when the opening then fails.
  if (kind < 1) kind = CSGetXClsTypeByID(database, id);
  if (!IsOpenableKind(kind)) return false;
  if (object) return OpenInPlace(object.get(), database, id);

  XClsPtr made = kind == kDataClassKind ? XClsPtr(std::make_unique<CQelDataCls>()) : MakeClass(kind);
  // Handed over only once it is open, so after a failure `object` is still null and the new one is
  // freed.
  if (OpenInPlace(made.get(), database, id)) object = std::move(made);
  return object != nullptr;
}

bool CSOpenXClsByUrl(std::string_view url, XClsPtr& object, int32_t& kind) {
  CQelDataIdentifier identity(url, true);
  if (!identity.IsExist() || !identity.object) return false;

  kind = identity.kind;
  // Replaces and frees an object that the caller already held, where CSOpenXClsByID would open it
  // in place. On failure both outputs stay as they were.
  object = identity.TakeObject();
  return true;
}

bool CSFreeXClsPtr(XClsPtr& object, int32_t kind) {
  if (!object || !IsOpenableKind(kind)) return false;
  object.reset();
  return true;
}

bool CSCreateXClsByUrl(std::string_view url, int32_t geometry, XClsPtr& object, int32_t& kind, bool replace,
                       const CATT_STRU* attributes) {
  // Dropped before anything else, so a failed call also leaves the caller without an object, and
  // the old one is closed before a class it may stand for is removed.
  object.reset();
  if (!CSUrlIsXCls(url)) return false;

  CGDBServer server;
  CGDataBase database;
  CQelDataIdentifier found;
  if (!LookUp(url, server, database, found)) return false;
  const CQelDataIdentifier renamed = replace ? CQelDataIdentifier() : CQelDataIdentifier(CSRenameIfExist(url), true);
  const CQelDataIdentifier& place = replace ? found : renamed;
  if (!place.IsExist() || !place.database_object || !CanBeCreatedByUrl(place.kind)) return false;

  // The old class stays unless the new one comes to be.
  Transaction transaction(place.database_object);
  if (replace && place.IsAllExist() && !CSRemoveXCls(place.database_object, place.class_id)) return false;
  XClsPtr created = CreateClass(place, geometry, attributes);
  if (!created || !transaction.Commit()) return false;

  // Both outputs are set only after the commit, so the caller never receives a class that was
  // rolled back.
  object = std::move(created);
  kind = place.kind;
  return true;
}

bool CSRemoveXCls(CGDataBase* database, int32_t id) {
  // The kind is looked up first, so the ID of a feature dataset is refused. A null database gives
  // kind 0 and stops here too, before it would be dereferenced.
  return IsOpenableKind(CSGetXClsTypeByID(database, id)) && database->xcls_Remove(id);
}

bool CSRemoveXClsByName(CGDataBase* database, std::string_view name, int32_t kind) {
  return database && CSRemoveXCls(database, database->xcls_IsExist(kind, name));
}

bool CSRemoveXClsByUrl(std::string_view url) {
  // Declared before the identity that points to them, so that they are destroyed after it.
  CGDBServer server;
  CGDataBase database;
  CQelDataIdentifier identity;
  return LookUp(url, server, database, identity) && identity.class_id > 0 && CSRemoveXCls(&database, identity.class_id);
}

int32_t CSGetFdsIDByName(const CGDataBase* database, std::string_view name) {
  if (!database) return 0;
  const int32_t exact = database->xcls_IsExist(SpaceKind::kFeatureDataset, name);
  if (exact > 0) return exact;

  // Where several names differ from the one asked for only in case, the first in the list wins.
  for (const ClassInfo& dataset : database->xcls_GetList(SpaceKind::kFeatureDataset)) {
    if (EqualsNoCase(dataset.name, name)) return dataset.id;
  }
  return exact;
}

std::string CSGetFdsName(const CGDataBase* database, int32_t id) {
  return database ? database->fds_GetName(id) : std::string();
}

int32_t CSCreateFds(CGDataBase* database, std::string_view name) {
  if (!database || name.empty()) return 0;

  const int32_t id = database->fds_Create(name);
  // When nothing was created, a dataset of that name may be there already. The search ignores case
  // as a last resort, so asking for "water" can return the ID of "Water".
  return id > 0 ? id : CSGetFdsIDByName(database, name);
}

int32_t CSCreateFdsByUrl(std::string_view url) {
  const CQelDataIdentifier identity(CSFormatDataSetUrl(url, true, false), true);
  // A URL whose database could not be reached leaves a null pointer here, which CSCreateFds
  // answers with 0.
  return CSCreateFds(identity.database_object, identity.dataset);
}

}  // namespace lumbra
