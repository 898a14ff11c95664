/*
 * Runs two pieces of work on plain SQLite, to be timed against the geodatabase: a scan over a
 * geometry column, and an insert of a pipe grid with its R*Tree. BareDatabase owns the connection,
 * and its Require turns a failed call into an exception with SQLite's message. Statements are
 * prepared once and run again for each row.
 */
#include "bench/bare_sqlite.h"

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

#include "bench/pipe_grid.h"

namespace lumbra {
namespace {

class BareDatabase {
 public:
  using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

  explicit BareDatabase(const std::filesystem::path& file) {
    sqlite3* handle = nullptr;
    sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    handle_.reset(handle);
  }

  void Run(const char* sql) { Require(sqlite3_exec(handle_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK); }

  Statement Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    Require(sqlite3_prepare_v2(handle_.get(), sql, -1, &statement, nullptr) == SQLITE_OK);
    // The statement finalizes itself. Declare it after its database, so that it goes first:
    // sqlite3_close refuses while statements are open.
    return {statement, sqlite3_finalize};
  }

  // For statements that return no rows. The reset lets the next row bind new values and step
  // again.
  void Finish(const Statement& statement) {
    Require(sqlite3_step(statement.get()) == SQLITE_DONE);
    sqlite3_reset(statement.get());
  }

  // The message belongs to the connection's latest call, so check a result before making another
  // call.
  void Require(bool done) {
    if (!done) throw std::runtime_error(sqlite3_errmsg(handle_.get()));
  }

 private:
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> handle_{nullptr, sqlite3_close};
};

}  // namespace

void ScanGeometryColumn(const std::filesystem::path& file) {
  BareDatabase database(file);
  const auto scan = database.Prepare("SELECT geom FROM Pipes");
  int64_t bytes = 0;
  while (sqlite3_step(scan.get()) == SQLITE_ROW) {
    // Asking for the blob before its size is the order SQLite advises. A NULL or empty geometry
    // adds nothing.
    if (sqlite3_column_blob(scan.get(), 0)) bytes += sqlite3_column_bytes(scan.get(), 0);
  }
  database.Require(bytes > 0);
}

void InsertGridBarely(const std::filesystem::path& file, int count) {
  std::filesystem::remove(file);
  BareDatabase database(file);
  // A negative cache size counts KiB, so this is 64 MiB. BEGIN stays open until the COMMIT at the
  // end; otherwise each insert would be a transaction of its own.
  database.Run(
      "PRAGMA cache_size = -65536; BEGIN;"
      "CREATE TABLE Pipes (fid INTEGER PRIMARY KEY, geom BLOB, diameter INTEGER, material TEXT);"
      "CREATE VIRTUAL TABLE boxes USING rtree(id, minx, maxx, miny, maxy)");
  const auto row = database.Prepare("INSERT INTO Pipes VALUES (NULL, ?, ?, ?)");
  // Takes the ID of the pipe just inserted, so it must run straight after `row`, before another
  // pipe goes in.
  const auto box = database.Prepare("INSERT INTO boxes VALUES (last_insert_rowid(), ?, ?, ?, ?)");

  for (int index = 0; index < count; ++index) {
    const GridPipe pipe(index, count);
    // SQLITE_STATIC makes no copy: `pipe` has to live until Finish has stepped the statement.
    sqlite3_bind_blob(row.get(), 1, pipe.points.data(), sizeof pipe.points, SQLITE_STATIC);
    sqlite3_bind_int(row.get(), 2, pipe.diameter);
    sqlite3_bind_text(row.get(), 3, pipe.material, -1, SQLITE_STATIC);
    database.Finish(row);

    D_RECT bounds = D_RECT::Nothing();
    for (const D_DOT point : pipe.points) bounds.Include(point);
    int parameter = 0;
    // The order follows the R*Tree's columns, both x edges before both y edges.
    for (const double edge : {bounds.xmin, bounds.xmax, bounds.ymin, bounds.ymax})
      sqlite3_bind_double(box.get(), ++parameter, edge);
    database.Finish(box);
  }
  database.Run("COMMIT");
}

}  // namespace lumbra
