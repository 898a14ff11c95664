#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/geodb/records/field_value.h"
#include "platform/geodb/store/failure.h"

struct sqlite3;
struct sqlite3_stmt;

namespace lumbra::geodb {

/// A name as it is written in SQL. Values are never written there: they are bound.
std::string Quoted(std::string_view name);

/// Marks bytes that are to be bound as a blob instead of text.
struct Blob {
  std::string_view bytes;
};

/// One value of a row, as SQLite holds it.
struct Cell {
  enum class Type : uint8_t { kNull, kInteger, kReal, kBytes };

  Type type = Type::kNull;
  int64_t integer = 0;
  double real = 0;
  std::string_view bytes;  ///< Valid until the statement moves.

  /// Reuses the memory of a text.
  void AssignTo(FieldValue& value) const;
};

class Statement {
 public:
  Statement() = default;
  Statement(sqlite3* connection, std::string_view sql);

  explicit operator bool() const { return handle_ != nullptr; }

  /// Rewinds, so that the next values bind from the first parameter on.
  Statement& Reset();

  /// Binds copies to the next parameters.
  template <class... Values>
  Statement& Bind(const Values&... values) {
    (BindNext(values), ...);
    return *this;
  }

  /// False after the last row, which also rewinds.
  bool Step();

  int64_t Integer(int column) const;
  double Real(int column) const;
  std::string_view Bytes(int column) const;
  std::string Text(int column) const { return std::string(Bytes(column)); }
  bool IsNull(int column) const;
  Cell Read(int column) const;
  FieldValue Value(int column) const;

 private:
  void BindNext(std::monostate);
  void BindNext(int64_t value);
  void BindNext(int32_t value) { BindNext(int64_t{value}); }
  void BindNext(double value);
  void BindNext(std::string_view text);
  void BindNext(const std::string& text) { BindNext(std::string_view(text)); }
  void BindNext(const char* text) { BindNext(std::string_view(text)); }
  void BindNext(Blob blob);
  void BindNext(const FieldValue& value);
  void Check(int result) const;

  struct Finalizer {
    void operator()(sqlite3_stmt* handle) const;
  };

  std::unique_ptr<sqlite3_stmt, Finalizer> handle_;
  int bound_ = 0;
};

class Connection {
 public:
  enum class Missing { kFail, kCreate };

  /// An empty path gives a database that is gone when it is closed. A file that cannot be written opens for reading.
  Connection(const std::filesystem::path& file, Missing missing);

  template <class... Values>
  Statement Prepare(std::string_view sql, const Values&... values) {
    Statement statement(handle_.get(), sql);
    statement.Bind(values...);
    return statement;
  }

  /// Runs one statement to its end, and answers how many rows it changed.
  template <class... Values>
  int64_t Execute(std::string_view sql, const Values&... values) {
    Statement statement = Prepare(sql, values...);
    while (statement.Step()) continue;
    return Changes();
  }

  /// The first value of the first row; 0 without one.
  template <class... Values>
  int64_t Integer(std::string_view sql, const Values&... values) {
    Statement statement = Prepare(sql, values...);
    return statement.Step() ? statement.Integer(0) : 0;
  }

  /// Several statements without values.
  void RunScript(const std::string& sql);

  /// A rewound statement that is prepared only once. Valid until the next call.
  Statement& Cached(const std::string& sql);

  bool HasTable(std::string_view name);
  int64_t Changes() const;
  int64_t LastRowId() const;
  bool InTransaction() const;
  bool IsReadOnly() const;
  sqlite3* handle() const { return handle_.get(); }

 private:
  struct Closer {
    void operator()(sqlite3* handle) const;
  };

  std::unique_ptr<sqlite3, Closer> handle_;
  std::unordered_map<std::string, Statement> cache_;
};

/// Holds the file's read lock over several statements, which then see one state and do not each take the lock.
class ReadLock {
 public:
  explicit ReadLock(Connection& connection);
  ReadLock(const ReadLock&) = delete;
  ReadLock& operator=(const ReadLock&) = delete;
  ~ReadLock();

 private:
  Connection* locked_ = nullptr;
};

}  // namespace lumbra::geodb
