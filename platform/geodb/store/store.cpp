#include "platform/geodb/store/store.h"

#include <sys/stat.h>

#include "platform/geodb/store/geometry_blob.h"
#include "platform/geodb/store/package.h"
#include "platform/os/clock.h"

namespace lumbra::geodb {
namespace {

/// Runs `work`, and says in a failure which file it was: SQLite's own reasons do not.
template <class Work>
auto InFile(const std::filesystem::path& file, Work work) {
  try {
    return work();
  } catch (const Failure& failure) {
    Fail(failure.error.code, failure.error.reason + "：" + file.string());
  }
}

}  // namespace

std::shared_ptr<Store> Store::Open(const std::filesystem::path& file) {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::canonical(file, error);
  struct stat status {};
  if (error || stat(path.c_str(), &status) != 0) Fail(Code::kNotFound, "数据库文件不存在：" + file.string());

  // With the inode, a file that was replaced is not mistaken for the one that is still open.
  thread_local std::map<std::pair<std::filesystem::path, ino_t>, std::weak_ptr<Store>> open;
  std::erase_if(open, [](const auto& known) { return known.second.expired(); });
  std::weak_ptr<Store>& known = open[{path, status.st_ino}];

  std::shared_ptr<Store> store = known.lock();
  if (!store) {
    store = InFile(file, [&] { return std::make_shared<Store>(path); });
    if (!InFile(file, [&] { return store->connection_.HasTable("gpkg_contents"); }))
      Fail(Code::kForeign, "文件不是地理数据库：" + file.string());
    known = store;
  }
  InFile(file, [&] { store->Refresh(); });
  return store;
}

std::shared_ptr<Store> Store::Create(const std::filesystem::path& file) {
  auto store = std::make_shared<Store>(file);
  store->connection_.Execute("BEGIN");
  CreatePackage(store->connection_);
  store->EnsureOwnTables();
  store->connection_.Execute("COMMIT");
  return store;
}

Store::Store(const std::filesystem::path& file)
    : connection_(file, file.empty() ? Connection::Missing::kCreate : Connection::Missing::kFail) {
  RegisterSqlFunctions(connection_);
  // Triggers make SQLite journal every statement. In a temporary file, that costs more than the insert itself.
  connection_.RunScript("PRAGMA cache_size = -65536; PRAGMA synchronous = FULL; PRAGMA temp_store = MEMORY");
}

void Store::Refresh() {
  const int64_t version = connection_.Integer("PRAGMA data_version");
  if (data_version_ == version) return;

  Load();
  data_version_ = version;
}

void Store::Begin() {
  if (depth_ > 0) {
    RequireTransaction();
    WriteEditedContents();  // A rollback reads the ranges from the file again.
    connection_.Execute("SAVEPOINT nested");
    ++depth_;
    return;
  }

  connection_.Execute("BEGIN IMMEDIATE");
  ++depth_;
  Undo undo{this};
  Refresh();
  undo.store = nullptr;
}

void Store::Commit() {
  Undo undo{this};
  RequireTransaction();
  WriteEditedContents();
  connection_.Execute(depth_ > 1 ? "RELEASE nested" : "COMMIT");
  undo.store = nullptr;
  --depth_;
}

void Store::Rollback() noexcept {
  const bool nested = --depth_ > 0;
  data_version_.reset();
  try {
    if (connection_.InTransaction()) connection_.RunScript(nested ? "ROLLBACK TO nested; RELEASE nested" : "ROLLBACK");
    Refresh();
  } catch (const Failure&) {
    // The failure that led here is the one to report, and the next refresh tries again.
  }
}

void Store::RequireTransaction() const {
  // After a full disk or an I/O error SQLite ends the transaction by itself. Going on would commit its second half.
  if (!connection_.InTransaction()) Fail(Code::kFile, "事务已因先前的写入错误而撤销");
}

void Store::WriteEditedContents() {
  for (const auto& [id, entry] : entries_) {
    if (entry->edited && !entry->removed) WriteContents(connection_, entry->table);
    entry->edited = false;
  }
}

Store& StoreOf(const CGDataBase* database) {
  if (!database || !database->HasOpened()) Fail(Code::kInvalid, "数据库没有打开");
  return *database->store();
}

TIMESTAMPstruct Now() { return TimeStampOf(LocalNow()); }

}  // namespace lumbra::geodb
