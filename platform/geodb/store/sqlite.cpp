/*
 * Prepares, binds and steps SQLite statements, and turns its error codes into failures through
 * FailAs. A Statement binds by a running counter, which Reset sets back, so a rewound one can take
 * new values. Connection keeps prepared statements by their SQL text, and ReadLock uses them to
 * open and end a transaction around several reads.
 */
#include "platform/geodb/store/sqlite.h"

#include <sqlite3.h>

#include "platform/object/text.h"

namespace lumbra::geodb {
namespace {

constexpr int kLockWaitMilliseconds = 2000;
constexpr size_t kMostCachedStatements = 64;

// The cases name primary result codes, which SQLite returns unless extended ones are turned on.
[[noreturn]] void FailAs(sqlite3* connection, int result) {
  const std::string detail = std::string("（") + sqlite3_errmsg(connection) + "）";
  switch (result) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      Fail(Code::kLocked, "数据库正被其他程序使用" + detail);
    case SQLITE_READONLY:
    case SQLITE_PERM:
      Fail(Code::kReadOnly, "数据库是只读的" + detail);
    case SQLITE_FULL:
      Fail(Code::kFull, "磁盘空间不足" + detail);
    case SQLITE_CORRUPT:
      Fail(Code::kDamaged, "数据库已损坏" + detail);
    case SQLITE_NOTADB:
      Fail(Code::kForeign, "文件不是地理数据库" + detail);
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
      Fail(Code::kFile, "无法读写数据库文件" + detail);
    default:
      Fail(Code::kInvalid, "数据库拒绝了该操作" + detail);
  }
}

/// SQLite takes a null address for NULL, even with a size of 0.
const char* NeverNull(std::string_view bytes) { return bytes.empty() ? "" : bytes.data(); }

}  // namespace

// The name a"b becomes "a""b", since a lone quote mark would end it early.
std::string Quoted(std::string_view name) { return '"' + ReplaceAll(name, "\"", "\"\"") + '"'; }

void Cell::AssignTo(FieldValue& value) const {
  if (type == Type::kNull) {
    value = std::monostate{};
  } else if (type == Type::kInteger) {
    value = integer;
  } else if (type == Type::kReal) {
    value = real;
  } else if (auto* text = std::get_if<std::string>(&value)) {
    text->assign(bytes);
  } else {
    value.emplace<std::string>(bytes);
  }
}

void Statement::Finalizer::operator()(sqlite3_stmt* handle) const { sqlite3_finalize(handle); }

Statement::Statement(sqlite3* connection, std::string_view sql) {
  sqlite3_stmt* handle = nullptr;
  const int result = sqlite3_prepare_v2(connection, sql.data(), static_cast<int>(sql.size()), &handle, nullptr);
  if (result != SQLITE_OK) FailAs(connection, result);
  handle_.reset(handle);
}

// Bound values survive this, so a parameter that is not bound again keeps its old value. The
// result is ignored because it only repeats the error that Step reports.
Statement& Statement::Reset() {
  sqlite3_reset(handle_.get());
  bound_ = 0;
  return *this;
}

bool Statement::Step() {
  const int result = sqlite3_step(handle_.get());
  if (result == SQLITE_ROW) return true;

  // Rewinding first ends the statement's hold on the database even when it failed, and the
  // connection still has the error message for Check.
  Reset();
  if (result != SQLITE_DONE) Check(result);
  return false;
}

void Statement::Check(int result) const {
  if (result != SQLITE_OK) FailAs(sqlite3_db_handle(handle_.get()), result);
}

void Statement::BindNext(std::monostate) { Check(sqlite3_bind_null(handle_.get(), ++bound_)); }

void Statement::BindNext(int64_t value) { Check(sqlite3_bind_int64(handle_.get(), ++bound_, value)); }

void Statement::BindNext(double value) { Check(sqlite3_bind_double(handle_.get(), ++bound_, value)); }

void Statement::BindNext(std::string_view text) {
  Check(sqlite3_bind_text64(handle_.get(), ++bound_, NeverNull(text), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

void Statement::BindNext(Blob blob) {
  Check(sqlite3_bind_blob64(handle_.get(), ++bound_, NeverNull(blob.bytes), blob.bytes.size(), SQLITE_TRANSIENT));
}

void Statement::BindNext(const FieldValue& value) {
  std::visit([this](const auto& held) { BindNext(held); }, value);
}

int64_t Statement::Integer(int column) const { return sqlite3_column_int64(handle_.get(), column); }

double Statement::Real(int column) const { return sqlite3_column_double(handle_.get(), column); }

std::string_view Statement::Bytes(int column) const {
  sqlite3_value* value = sqlite3_column_value(handle_.get(), column);
  const int type = sqlite3_value_type(value);
  if (type == SQLITE_NULL) return {};

  // The size must be asked after the pointer, since fetching text may convert the value: the
  // number 12 becomes two bytes.
  const void* bytes = type == SQLITE_BLOB ? sqlite3_value_blob(value) : sqlite3_value_text(value);
  return {static_cast<const char*>(bytes), static_cast<size_t>(sqlite3_value_bytes(value))};
}

bool Statement::IsNull(int column) const { return sqlite3_column_type(handle_.get(), column) == SQLITE_NULL; }

Cell Statement::Read(int column) const {
  switch (sqlite3_column_type(handle_.get(), column)) {
    case SQLITE_NULL:
      return {};
    case SQLITE_INTEGER:
      return {.type = Cell::Type::kInteger, .integer = Integer(column)};
    case SQLITE_FLOAT:
      return {.type = Cell::Type::kReal, .real = Real(column)};
    default:
      return {.type = Cell::Type::kBytes, .bytes = Bytes(column)};
  }
}

FieldValue Statement::Value(int column) const {
  FieldValue value;
  Read(column).AssignTo(value);
  return value;
}

// With statements still unfinalized, SQLite puts off the real closing until the last of them is
// gone.
void Connection::Closer::operator()(sqlite3* handle) const { sqlite3_close_v2(handle); }

Connection::Connection(const std::filesystem::path& file, Missing missing) {
  const int flags =
      SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (missing == Missing::kCreate ? SQLITE_OPEN_CREATE : 0);
  sqlite3* handle = nullptr;
  const int result = sqlite3_open_v2(file.c_str(), &handle, flags, nullptr);
  // Even a failed open may give a handle, which has to be closed and holds the error message.
  handle_.reset(handle);
  if (result != SQLITE_OK) FailAs(handle, result);

  sqlite3_busy_timeout(handle, kLockWaitMilliseconds);
  // Otherwise the quoted name of a column that another program dropped would read as a text.
  sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
}

void Connection::RunScript(const std::string& sql) {
  const int result = sqlite3_exec(handle(), sql.c_str(), nullptr, nullptr, nullptr);
  if (result != SQLITE_OK) FailAs(handle(), result);
}

// The 65th different text empties the whole cache, and with it every reference handed out before.
// Values belong in parameters, because each new text takes a place.
Statement& Connection::Cached(const std::string& sql) {
  if (const auto found = cache_.find(sql); found != cache_.end()) return found->second.Reset();

  if (cache_.size() >= kMostCachedStatements) cache_.clear();
  return cache_.emplace(sql, Prepare(sql)).first->second;
}

// Indexes and views are found as well, since the type is not compared.
bool Connection::HasTable(std::string_view name) {
  return Integer("SELECT 1 FROM sqlite_master WHERE name = ? COLLATE NOCASE", name) != 0;
}

// BEGIN, CREATE TABLE and the like leave the count of the last insert, update or delete standing.
int64_t Connection::Changes() const { return sqlite3_changes64(handle()); }

int64_t Connection::LastRowId() const { return sqlite3_last_insert_rowid(handle()); }

bool Connection::InTransaction() const { return sqlite3_get_autocommit(handle()) == 0; }

bool Connection::IsReadOnly() const { return sqlite3_db_readonly(handle(), "main") == 1; }

// Within a transaction it does nothing and leaves locked_ null, so the outer one goes on. BEGIN
// alone takes no lock; the first read does.
ReadLock::ReadLock(Connection& connection) {
  if (connection.InTransaction()) return;

  connection.Cached("BEGIN").Step();
  locked_ = &connection;
}

// An error may have ended the transaction already, and COMMIT would then fail.
ReadLock::~ReadLock() {
  if (locked_ && locked_->InTransaction()) Guarded([this] { locked_->Cached("COMMIT").Step(); });
}

}  // namespace lumbra::geodb
