#pragma once

#include "platform/geodb/store/entry.h"
#include "platform/geodb/store/sqlite.h"

// What the GeoPackage standard asks of a file, and how its tables are read as classes.

namespace lumbra::geodb {

inline constexpr int32_t kUndefinedSrs = -1;

/// Writes the standard's own tables into an empty database.
void CreatePackage(Connection& connection);
/// Makes the table of extensions, which is optional, and lists one.
void DeclareExtension(Connection& connection, std::string_view table, const FieldValue& column, std::string_view name,
                      std::string_view definition);

/// Makes and lists a table, with an R*Tree when it is spatial. Answers its name, which is the class's where SQL allows.
std::string CreateTable(Connection& connection, const ClassInfo& info, const CATT_STRU& structure, bool spatial);
void DropTable(Connection& connection, const Table& table);

/// Fails for a field that cannot be a column. Answers how it is declared.
std::string ColumnType(const CFIELD_HEAD& head);

/// Looks at the table that `table.name` names. The heads in `table.structure` are kept for the columns that still
/// exist, and other columns get heads by their type. False when the table is missing or has no integer key.
bool DescribeTable(Connection& connection, Table& table);

/// The `SimpleGeometry` of a table that we did not make.
int16_t FindGeometryType(Connection& connection, const Table& table);

/// The exact bounds of all geometry, by reading it.
D_RECT ScanRange(Connection& connection, const Table& table);
/// Records the table's range and that it changed now.
void WriteContents(Connection& connection, const Table& table);

std::optional<MAP_SRSstruct> ReadSrs(Connection& connection, int32_t id);
int32_t AppendSrs(Connection& connection, const MAP_SRSstruct& srs);
/// The ID when the file lists it or it is an EPSG code, which is then added; else 0.
int32_t EnsureSrs(Connection& connection, int32_t id);
/// Relabels the table and its geometry; no coordinate changes.
void AssignSrs(Connection& connection, Table& table, int32_t id);

}  // namespace lumbra::geodb
