/*
 * Both functions ask SQLite directly through the store's connection: total_changes() counts the
 * rows changed since it was opened, and query_only makes it refuse writes.
 */
#include "platform/geodb/tools/edit_control.h"

#include "platform/geodb/store/store.h"

namespace lumbra {

int64_t CountEdits(const CGDataBase& database) {
  return geodb::Guarded([&] { return geodb::StoreOf(&database).connection().Integer("SELECT total_changes()"); });
}

bool AllowEdits(const CGDataBase& database, bool allowed) {
  const char* const pragma = allowed ? "PRAGMA query_only = OFF" : "PRAGMA query_only = ON";
  return geodb::Guarded([&] { geodb::StoreOf(&database).connection().RunScript(pragma); });
}

}  // namespace lumbra
