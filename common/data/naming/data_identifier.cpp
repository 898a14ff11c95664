#include "common/data/naming/data_identifier.h"

#include "common/data/classes/class_helpers.h"
#include "platform/geodb/servers/logins.h"

namespace lumbra {
namespace {

using Identity = tagQelDataIndentify;

constexpr std::string_view kTemporaryServerName = "(TempGDataBase)";

bool IsOpen(const CGDataBase* database) { return database && database->HasOpened(); }
bool IsConnected(const CGDBServer* server) { return server && server->HasConnected(); }

void SetLogin(Identity& record, const Credential& login) {
  record.user = login.user;
  record.password = login.password;
}

void TakeStoredLogin(Identity& record) {
  Credential login;
  GetLoginInfo(record.server, &login);
  SetLogin(record, login);
}

/// Makes kind and type word agree. False for a kind that is no item's, and for a class of unknown kind.
bool ResolveKind(Identity& record) {
  if (record.kind < 1 && !record.type_word.empty()) {
    record.kind = CSGetXClsTypeByWord(record.type_word);
  } else {
    if (record.kind < 1 && record.class_id > 0)
      record.kind = CSGetXClsTypeByID(record.database_object, record.class_id);
    record.type_word = CSGetXClsTypeWord(record.kind);
  }

  if (record.kind < 1) return !record.object && record.class_name.empty();
  return record.kind == SpaceKind::kFeatureDataset || IsOpenableKind(record.kind);
}

void Connect(Identity& record) {
  if (!record.server_object) {
    record.own_server = std::make_unique<CGDBServer>();
    record.server_object = record.own_server.get();
  }
  if (record.server_object->Connect(record.server, record.user, record.password)) return;

  record.own_server.reset();
  record.server_object = nullptr;
}

/// False when nothing names a server.
bool ResolveServer(Identity& record) {
  if (IsOpen(record.database_object)) {
    record.server_object = record.database_object->GetGDBServer();
    if (!record.server_object) {
      record.server = kTemporaryServerName;
      record.flags |= Identity::kServerFound;
      return true;
    }
  }

  if (IsConnected(record.server_object)) {
    record.server = record.server_object->GetSvrName();
  } else if (record.server.empty()) {
    return false;
  } else {
    Connect(record);
  }

  if (record.server_object) {
    SetLogin(record, record.server_object->GetLogin());
    record.flags |= Identity::kServerFound;
  }
  return true;
}

void OpenDatabase(Identity& record) {
  if (!record.database_object) {
    record.own_database = std::make_unique<CGDataBase>();
    record.database_object = record.own_database.get();
  }

  CGDataBase& database = *record.database_object;
  const bool opened = record.database_id > 0 ? database.Open(record.server_object, record.database_id)
                                             : database.Open(record.server_object, record.database);
  if (opened) return;

  record.own_database.reset();
  record.database_object = nullptr;
}

/// False when there is no database to look into.
bool ResolveDatabase(Identity& record) {
  const bool is_named = record.database_id > 0 || !record.database.empty();
  if (!IsOpen(record.database_object) && is_named && record.server_object) OpenDatabase(record);
  if (!IsOpen(record.database_object)) return false;

  record.database = record.database_object->GetName();
  record.database_id = record.database_object->GetDBID();
  record.flags |= Identity::kDatabaseFound;
  return true;
}

void ResolveDataset(Identity& record) {
  const CGDataBase* database = record.database_object;
  if (record.kind > 0) {
    if (record.object) {
      record.dataset_id = CSGetXClsDsID(record.object, record.kind);
    } else if (record.class_id > 0) {
      record.dataset_id = CSGetXClsDsIDByID(database, record.class_id, record.kind);
    } else if (!record.class_name.empty()) {
      record.dataset_id = CSGetXClsDsIDByName(database, record.class_name, record.kind);
    }
  }

  if (record.dataset_id > 0) {
    record.dataset = CSGetFdsName(database, record.dataset_id);
  } else if (!record.dataset.empty()) {
    record.dataset_id = CSGetFdsIDByName(database, record.dataset);
  }
  if (record.dataset_id > 0) record.flags |= Identity::kDatasetFound;
}

/// A data class stands for a class of any kind that holds objects.
int32_t ClassIdByName(const CGDataBase& database, int32_t kind, std::string_view name) {
  if (kind != kDataClassKind) return database.xcls_IsExist(kind, name);

  for (const int32_t held : kTableKinds) {
    if (const int32_t id = database.xcls_IsExist(held, name); id > 0) return id;
  }
  return 0;
}

/// False for an ID that names no class of the kind.
bool ResolveClass(Identity& record, bool open) {
  if (record.object) record.class_id = CSGetXClsIDAndName(record.object, record.kind, &record.class_name);

  if (record.class_id < 1) {
    record.class_id = ClassIdByName(*record.database_object, record.kind, record.class_name);
  } else if (!record.object) {
    record.class_name = CSGetXClsNameByID(record.database_object, record.class_id, record.kind);
    if (record.class_name.empty()) return false;
  }
  if (record.class_id < 1) return true;
  record.flags |= Identity::kClassFound;

  if (open && !record.object) {
    CSOpenXClsByID(record.database_object, record.class_id, record.kind, record.own_object);
    record.object = record.own_object.get();
    // The opened class knows its dataset even where its kind's lookups do not, as for a data class.
    if (record.object && record.dataset_id < 1) ResolveDataset(record);
  }
  return true;
}

bool ResolveInsideDatabase(Identity& record, bool open) {
  // Only now can a class that is known by its ID alone tell its kind. An ID of no class leaves the database's identity.
  if (record.kind < 1 && record.class_id > 0 && !ResolveKind(record)) return false;

  ResolveDataset(record);
  return !IsOpenableKind(record.kind) || ResolveClass(record, open);
}

/// A login that would be read back as another server and path stays out: no caller could strip it again.
void ComposeUrl(Identity& record) {
  const CQelDataUrl parts(static_cast<const DataUrlParts&>(record));
  const CQelDataUrl read_back(parts.text());
  const bool carries_login = read_back.user == record.user && read_back.password == record.password;
  if (parts.IsValid()) record.url = parts.Format(!carries_login);
}

bool Resolve(Identity& record, bool open) {
  if (!record.url.empty()) CSParseDataUrl(record.url, &record);
  if (record.user.empty() && !record.server.empty()) TakeStoredLogin(record);
  if (!ResolveKind(record)) return false;

  if (!record.database_object) record.database_object = CSGetXClsGDataBase(record.object, record.kind);
  if (!ResolveServer(record)) return false;
  if (ResolveDatabase(record) && !ResolveInsideDatabase(record, open)) return false;

  if (!open) record.Release(Identity::kReleaseAll);
  ComposeUrl(record);
  return true;
}

}  // namespace

void tagQelDataIndentify::Release(uint32_t mask) {
  if (mask & kReleaseClass && own_object) {
    if (object == own_object.get()) kind = 0;
    TakeObject();
  }
  if (mask & kReleaseDatabase && own_database) {
    if (server_object == own_database->GetGDBServer()) server_object = nullptr;
    if (database_object == own_database.get()) database_object = nullptr;
    own_database.reset();
  }
  if (mask & kReleaseServer && own_server) {
    if (server_object == own_server.get()) server_object = nullptr;
    own_server.reset();
  }
  MarkOwnObjects();
}

void tagQelDataIndentify::MarkOwnObjects() {
  flags &= ~(kServerCreated | kDatabaseCreated | kClassOpened);
  if (own_server) flags |= kServerCreated;
  if (own_database) flags |= kDatabaseCreated;
  if (own_object) flags |= kClassOpened;
}

XClsPtr tagQelDataIndentify::TakeObject() {
  if (!own_object) return nullptr;

  if (database_object && database_object == own_object->GetGDataBase()) {
    database_object = nullptr;
    server_object = own_server.get();
  }
  if (object == own_object.get()) object = nullptr;
  flags &= ~kClassOpened;
  return std::move(own_object);
}

bool CSIdentifyData(tagQelDataIndentify& record, bool open) {
  record.flags = 0;
  const bool identified = Resolve(record, open);
  record.MarkOwnObjects();
  return identified;
}

CQelDataIdentifier::CQelDataIdentifier(std::string_view data_url, bool open) {
  Reset();
  url = data_url;
  Identify(open);
}

CQelDataIdentifier::CQelDataIdentifier(CGDataBase* in_database, int32_t id, bool open) {
  Reset();
  database_object = in_database;
  class_id = id;
  Identify(open);
}

CQelDataIdentifier::CQelDataIdentifier(CGDataBase* in_database, std::string_view name, int32_t class_kind, bool open) {
  Reset();
  database_object = in_database;
  class_name = name;
  kind = class_kind;
  Identify(open);
}

CQelDataIdentifier::CQelDataIdentifier(CObjectSpace* opened, int32_t class_kind) {
  Reset();
  object = Unwrapped(opened);
  kind = class_kind == kDataClassKind ? CSGetSpaceKind(object) : class_kind;
  Identify();
}

CQelDataIdentifier& CQelDataIdentifier::operator=(std::string_view data_url) {
  std::string kept(data_url);  // It may be a view of one of the fields.
  Reset();
  url = std::move(kept);
  Identify(true);
  return *this;
}

CQelDataIdentifier& CQelDataIdentifier::operator=(CObjectSpace* opened) {
  if (!opened) return *this;

  object = Unwrapped(opened);
  kind = CSGetSpaceKind(object);
  Identify();
  return *this;
}

bool CQelDataIdentifier::Identify(bool open, uint32_t mask) {
  Release(std::exchange(release_mask_, mask));
  identified_ = CSIdentifyData(*this, open);
  return identified_;
}

bool CQelDataIdentifier::IsAllExist() const {
  const CQelDataUrl level = Level();
  if (level.IsXCls()) return flags & kClassFound;
  if (level.IsDs()) return flags & kDatasetFound;
  if (level.IsGDataBase()) return flags & kDatabaseFound;
  return level.IsServer() && flags & kServerFound;
}

void CQelDataIdentifier::Reset() {
  static_cast<tagQelDataIndentify&>(*this) = {};
  dataset_id = 0;
}

CQelDataUrl CQelDataIdentifier::Level() const { return identified_ ? CQelDataUrl(url) : CQelDataUrl(); }

}  // namespace lumbra
