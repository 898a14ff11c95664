#pragma once

#include <filesystem>

// What SQLite alone needs for some work: the baselines of the geodatabase and of what reads it.

namespace lumbra {

/// Reads the geometry column of the table "Pipes". Throws when there is none.
void ScanGeometryColumn(const std::filesystem::path& file);

/// Writes the pipes of a grid and their R*Tree into a new file, in one transaction.
void InsertGridBarely(const std::filesystem::path& file, int count);

}  // namespace lumbra
