#pragma once

#include <cstdint>

// For the owner of a scratch database whose classes others edit.

namespace lumbra {

class CGDataBase;

/// Grows with every edit made through the database's connection, also with one that is undone afterwards.
int64_t CountEdits(const CGDataBase& database);

/// While edits are not allowed, each of them fails.
bool AllowEdits(const CGDataBase& database, bool allowed);

}  // namespace lumbra
