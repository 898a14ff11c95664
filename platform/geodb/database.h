#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/geodb/class_info.h"
#include "platform/geodb/error.h"
#include "platform/geodb/servers/server.h"

namespace lumbra {

struct MAP_SRSstruct;

namespace geodb {
class Store;
}

inline constexpr int32_t kTempDatabaseId = 0x0FFFFFFF;

/// A handle on one GeoPackage. Copies share the connection, and so does every class and set, so any of them may outlive
/// the others. All that one thread opens on one file shares a connection, which serves one thread at a time.
class CGDataBase {
 public:
  // A null server, or one that is not connected, means the local one.
  bool Open(const CGDBServer* server, std::string_view name);
  bool Open(const CGDBServer* server, int32_t id);
  bool Open(const CGDBServer* server, const Guid& guid);
  /// Opens a new, nameless database without a server, which is gone with its last user.
  bool OpenScratch();
  void Close() { *this = {}; }
  bool HasOpened() const { return store_ != nullptr; }

  const std::string& GetName() const { return info_.name; }
  int32_t GetDBID() const { return info_.id; }
  const Guid& GetGUID() const { return info_.guid; }
  /// Connected; null for the temporary database and for scratch ones.
  CGDBServer* GetGDBServer() { return server_.HasConnected() ? &server_ : nullptr; }
  /// The one file, complete after every edit. Empty where there is no server.
  const std::filesystem::path& GetFile() const { return info_.file; }

  // Classes of every kind, and datasets as `SpaceKind::kFeatureDataset`.
  /// The ID, or 0. Case counts.
  int32_t xcls_IsExist(int32_t kind, std::string_view name) const;
  std::optional<ClassInfo> xcls_GetInfo(int32_t id) const;
  int32_t xcls_GetType(int32_t id) const { return xcls_GetInfo(id).value_or(ClassInfo{}).kind; }
  /// In the order of their IDs; kind 0 lists every kind.
  std::vector<ClassInfo> xcls_GetList(int32_t kind = 0) const;
  /// Objects that still have it open fail from then on. A network takes its node class with it and leaves its members;
  /// a dataset must be empty.
  bool xcls_Remove(int32_t id);

  /// The new dataset's ID; 0 when the name is taken.
  int32_t fds_Create(std::string_view name, int32_t srs_id = 0);
  std::optional<ClassInfo> fds_GetInfo(int32_t id) const;
  std::string fds_GetName(int32_t id) const { return fds_GetInfo(id).value_or(ClassInfo{}).name; }

  /// False for ID 0, which stands for no coordinate system.
  bool sRef_Get(int32_t id, MAP_SRSstruct* srs) const;
  /// The ID of this coordinate system, which is added when it is new. It is its EPSG code where it has one.
  int32_t sRef_Append(const MAP_SRSstruct& srs);

  /// For the geodatabase's own sources.
  const std::shared_ptr<geodb::Store>& store() const { return store_; }

 private:
  friend CGDataBase* GetTempGDataBase();
  bool OpenListed(const CGDBServer* server, const std::optional<DatabaseInfo>& info);

  CGDBServer server_;
  DatabaseInfo info_;
  std::shared_ptr<geodb::Store> store_;
};

/// The process's temporary database, with `kTempDatabaseId`. It is emptied when every taker has given it back.
CGDataBase* GetTempGDataBase();
void FreeTempGDataBase(CGDataBase* database);

/// Makes all edits of a database during its life one: fast, and undone unless committed. Without it every edit is
/// durable when it returns, at the price of a disk flush. Transactions nest.
class Transaction {
 public:
  /// When it cannot begin, as for a null or locked database, `Commit` answers false.
  explicit Transaction(const CGDataBase* database);
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  ~Transaction();

  bool HasBegun() const { return store_ != nullptr; }
  [[nodiscard]] bool Commit();

 private:
  std::shared_ptr<geodb::Store> store_;
};

}  // namespace lumbra
