/*
 * Opens databases through a server's list and carries out calls on the store behind them. Work on
 * the store runs inside `Guarded`, which turns a failure into an empty or false result for the
 * caller. Class lookups refresh the store first. One temporary database is shared by the whole
 * process and counted by its takers, and `Transaction` rolls back unless it is committed.
 */
#include "platform/geodb/database.h"

#include <mutex>

#include "platform/geodb/store/package.h"
#include "platform/geodb/store/store.h"
#include "platform/geometry/spatial_reference.h"

namespace lumbra {
namespace {

using geodb::Guarded;
using geodb::StoreOf;

const CGDBServer& OrLocal(const CGDBServer* server) {
  // Connected once, on first use. It stands in for a server that is null or not connected.
  static const CGDBServer kLocal = [] {
    CGDBServer local;
    local.Connect(kLocalServerName);
    return local;
  }();
  return server && server->HasConnected() ? *server : kLocal;
}

geodb::Store& Refreshed(const CGDataBase* database) {
  geodb::Store& store = StoreOf(database);
  store.Refresh();
  return store;
}

// `mutex` guards the other members; `takers` counts the successful gets that have not been freed
// yet.
struct TemporaryDatabase {
  std::mutex mutex;
  CGDataBase database;
  int takers = 0;
};

TemporaryDatabase& Temporary() {
  static TemporaryDatabase temporary;
  return temporary;
}

}  // namespace

bool CGDataBase::Open(const CGDBServer* server, std::string_view name) {
  return OpenListed(server, OrLocal(server).GetDBInfo(name));
}

bool CGDataBase::Open(const CGDBServer* server, int32_t id) {
  return OpenListed(server, OrLocal(server).GetDBInfo(id));
}

bool CGDataBase::Open(const CGDBServer* server, const Guid& guid) {
  return OpenListed(server, OrLocal(server).GetDBInfo(guid));
}

bool CGDataBase::OpenListed(const CGDBServer* server, const std::optional<DatabaseInfo>& info) {
  // Replaces this object even when opening fails, so a failed open also closes the database that
  // was open before.
  CGDataBase opened;
  if (info) opened.store_ = Guarded([&] { return geodb::Store::Open(info->file); });
  if (opened.store_) {
    opened.server_ = OrLocal(server);
    opened.info_ = *info;
  }
  *this = std::move(opened);
  return HasOpened();
}

bool CGDataBase::OpenScratch() {
  Close();
  return Guarded([&] {
    store_ = geodb::Store::Create({});
    // Only the GUID is filled in here; `GetTempGDataBase` adds the ID and the name.
    info_.guid = store_->guid();
  });
}

int32_t CGDataBase::xcls_IsExist(int32_t kind, std::string_view name) const {
  const auto entry = Guarded([&] { return Refreshed(this).Find(kind, name); });
  // 0 stands for both a missing class and a failed lookup.
  return entry ? entry->info.id : 0;
}

std::optional<ClassInfo> CGDataBase::xcls_GetInfo(int32_t id) const {
  const auto entry = Guarded([&] { return Refreshed(this).Find(id); });
  return entry ? std::optional(entry->info) : std::nullopt;
}

std::vector<ClassInfo> CGDataBase::xcls_GetList(int32_t kind) const {
  std::vector<ClassInfo> list = Guarded([&] { return Refreshed(this).List(); });
  // A kind of 0 keeps the whole list.
  if (kind != 0) std::erase_if(list, [&](const ClassInfo& info) { return info.kind != kind; });
  return list;
}

bool CGDataBase::xcls_Remove(int32_t id) {
  return Guarded([&] { StoreOf(this).Remove(id); });
}

int32_t CGDataBase::fds_Create(std::string_view name, int32_t srs_id) {
  const ClassInfo info{.name = std::string(name),
                       .srs_id = srs_id,
                       .kind = SpaceKind::kFeatureDataset,
                       .owner = server_.GetLogin().user};
  return Guarded([&] { return StoreOf(this).Add(info); });
}

std::optional<ClassInfo> CGDataBase::fds_GetInfo(int32_t id) const {
  const std::optional<ClassInfo> info = xcls_GetInfo(id);
  // An ID that belongs to another kind of class counts as not found.
  return info && info->kind == SpaceKind::kFeatureDataset ? info : std::nullopt;
}

bool CGDataBase::sRef_Get(int32_t id, MAP_SRSstruct* srs) const {
  const auto found = Guarded([&] { return geodb::ReadSrs(StoreOf(this).connection(), id); });
  // `srs` is written only on success; a null pointer gives false even if the ID exists.
  if (!found || !srs) return false;
  *srs = *found;
  return true;
}

int32_t CGDataBase::sRef_Append(const MAP_SRSstruct& srs) {
  return Guarded([&] { return StoreOf(this).Edit([&] { return geodb::AppendSrs(store_->connection(), srs); }); });
}

CGDataBase* GetTempGDataBase() {
  TemporaryDatabase& temporary = Temporary();
  const std::scoped_lock lock(temporary.mutex);
  // Only the first taker opens it. A failed open is not counted, so the next call tries again.
  if (temporary.takers == 0 && !temporary.database.OpenScratch()) return nullptr;

  temporary.database.info_.id = kTempDatabaseId;
  temporary.database.info_.name = "TempGDataBase";
  ++temporary.takers;
  return &temporary.database;
}

void FreeTempGDataBase(CGDataBase* database) {
  TemporaryDatabase& temporary = Temporary();
  const std::scoped_lock lock(temporary.mutex);
  // Other pointers and surplus calls are ignored, because the count falls only after both checks.
  // After two gets, the first free leaves the database open and the second closes it.
  if (database == &temporary.database && temporary.takers > 0 && --temporary.takers == 0) temporary.database.Close();
}

Transaction::Transaction(const CGDataBase* database) {
  // Set only once `Begin` has succeeded, so the destructor never rolls back a transaction that did
  // not start. Sharing the store keeps it alive even if the database is closed meanwhile.
  if (Guarded([&] { StoreOf(database).Begin(); })) store_ = database->store();
}

Transaction::~Transaction() {
  if (store_) store_->Rollback();
}

bool Transaction::Commit() {
  // Emptying `store_` leaves the destructor nothing to roll back, and makes a second `Commit`
  // return false.
  const std::shared_ptr<geodb::Store> store = std::move(store_);
  return store && Guarded([&] { store->Commit(); });
}

}  // namespace lumbra
