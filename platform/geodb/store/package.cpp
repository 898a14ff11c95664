/*
 * Creates the tables of a GeoPackage file in SQLite and keeps the standard's lists in step with
 * them. CreatePackage lays out a new file; CreateTable then makes the table of a class, enters it
 * in the lists and gives a spatial one an R*Tree index that triggers maintain, all of which
 * DropTable takes away again. Coordinate systems live in one list whose IDs the other lists refer
 * to, so a system is looked up or appended there before a table is assigned to it.
 */
#include "platform/geodb/store/package.h"

#include <fmt/format.h>

#include "platform/geometry/spatial_reference.h"
#include "platform/object/text.h"

namespace lumbra::geodb {
namespace {

constexpr const char* kPackageSchema = R"sql(
PRAGMA application_id = 0x47504B47;
PRAGMA user_version = 10200;
CREATE TABLE gpkg_spatial_ref_sys (
  srs_name TEXT NOT NULL, srs_id INTEGER NOT NULL PRIMARY KEY, organization TEXT NOT NULL,
  organization_coordsys_id INTEGER NOT NULL, definition TEXT NOT NULL, description TEXT);
CREATE TABLE gpkg_contents (
  table_name TEXT NOT NULL PRIMARY KEY, data_type TEXT NOT NULL, identifier TEXT UNIQUE, description TEXT DEFAULT '',
  last_change DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ','now')),
  min_x DOUBLE, min_y DOUBLE, max_x DOUBLE, max_y DOUBLE, srs_id INTEGER,
  CONSTRAINT fk_gc_r_srs_id FOREIGN KEY (srs_id) REFERENCES gpkg_spatial_ref_sys(srs_id));
INSERT INTO gpkg_spatial_ref_sys VALUES
  ('Undefined Cartesian SRS', -1, 'NONE', -1, 'undefined', NULL),
  ('Undefined geographic SRS', 0, 'NONE', 0, 'undefined', NULL),
  ('WGS 84', 4326, 'EPSG', 4326,
   'GEOGCS["WGS 84",DATUM["WGS_1984",SPHEROID["WGS 84",6378137,298.257223563,AUTHORITY["EPSG","7030"]],' ||
   'AUTHORITY["EPSG","6326"]],PRIMEM["Greenwich",0,AUTHORITY["EPSG","8901"]],UNIT["degree",0.0174532925199433,' ||
   'AUTHORITY["EPSG","9122"]],AXIS["Latitude",NORTH],AXIS["Longitude",EAST],AUTHORITY["EPSG","4326"]]', NULL);
)sql";

// ListSpatialTable runs this before each entry, so that a package that has held no spatial table
// yet gets the list; otherwise it changes nothing.
constexpr const char* kGeometryColumnsSchema = R"sql(
CREATE TABLE IF NOT EXISTS gpkg_geometry_columns (
  table_name TEXT NOT NULL, column_name TEXT NOT NULL, geometry_type_name TEXT NOT NULL, srs_id INTEGER NOT NULL,
  z TINYINT NOT NULL, m TINYINT NOT NULL,
  CONSTRAINT pk_geom_cols PRIMARY KEY (table_name, column_name),
  CONSTRAINT uk_gc_table_name UNIQUE (table_name),
  CONSTRAINT fk_gc_tn FOREIGN KEY (table_name) REFERENCES gpkg_contents(table_name),
  CONSTRAINT fk_gc_srs FOREIGN KEY (srs_id) REFERENCES gpkg_spatial_ref_sys (srs_id));
)sql";

constexpr const char* kExtensionsSchema = R"sql(
CREATE TABLE IF NOT EXISTS gpkg_extensions (
  table_name TEXT, column_name TEXT, extension_name TEXT NOT NULL, definition TEXT NOT NULL, scope TEXT NOT NULL,
  CONSTRAINT ge_tce UNIQUE (table_name, column_name, extension_name));
)sql";

/// The standard's triggers, by the ending of their names.
constexpr std::pair<std::string_view, std::string_view> kIndexTriggers[] = {
    {"insert", "AFTER INSERT ON {table} WHEN {present} BEGIN {put}; END"},
    {"update1", "AFTER UPDATE OF {geometry} ON {table} WHEN OLD.{key} = NEW.{key} AND {present} BEGIN {put}; END"},
    {"update2", "AFTER UPDATE OF {geometry} ON {table} WHEN OLD.{key} = NEW.{key} AND NOT {present} BEGIN {drop}; END"},
    {"update3", "AFTER UPDATE ON {table} WHEN OLD.{key} != NEW.{key} AND {present} BEGIN {drop}; {put}; END"},
    {"update4", "AFTER UPDATE ON {table} WHEN OLD.{key} != NEW.{key} AND NOT {present} BEGIN {drop}; END"},
    {"delete", "AFTER DELETE ON {table} WHEN OLD.{geometry} NOT NULL BEGIN {drop}; END"},
};

/// Where other programs may have listed a table.
constexpr std::string_view kTablesThatList[] = {"gpkg_extensions",   "gpkg_geometry_columns", "gpkg_metadata_reference",
                                                "gpkg_data_columns", "gpkg_ogr_contents",     "gpkg_contents"};

constexpr int32_t kFirstOwnSrs = 1'000'000;

// The number is added to the wanted name, not to the last attempt: if "fid" and "fid_2" are taken,
// the result is "fid_3".
template <class IsTaken>
std::string FreeName(const std::string& wanted, IsTaken is_taken) {
  std::string name = wanted;
  for (int number = 2; is_taken(name); ++number) name = fmt::format("{}_{}", wanted, number);
  return name;
}

// SQLite refuses names that begin with "sqlite_", and the package's own tables and indexes use the
// other two beginnings. A class "GPKG_roads" therefore gets the table "t_GPKG_roads".
std::string FreeTableName(Connection& connection, const std::string& class_name) {
  const bool reserved = StartsWithNoCase(class_name, "gpkg") || StartsWithNoCase(class_name, "rtree_") ||
                        StartsWithNoCase(class_name, "sqlite_");
  return FreeName(reserved ? "t_" + class_name : class_name,
                  [&](const std::string& name) { return connection.HasTable(name); });
}

// The table must exist, as the triggers are attached to it, and should be new: the index starts
// empty and rows already there are not entered. SQLite itself lacks the ST_ functions that the
// triggers call, so each connection that writes to the table needs them registered.
void CreateSpatialIndex(Connection& connection, const Table& table) {
  const std::string index = Quoted(table.IndexName());
  const std::string key = Quoted(table.key_column);
  const std::string geometry = Quoted(table.geometry_column);
  // Null and empty shapes have no bounds, so they get no entry in the index.
  const std::string present = fmt::format("(NEW.{0} NOT NULL AND NOT ST_IsEmpty(NEW.{0}))", geometry);
  const std::string drop = fmt::format("DELETE FROM {} WHERE id = OLD.{}", index, key);
  // REPLACE is needed by "update1", which puts the new bounds without dropping the old entry
  // first. The values must follow the index's column order, both x bounds before both y bounds.
  const std::string put = fmt::format(
      "INSERT OR REPLACE INTO {0} VALUES (NEW.{1}, ST_MinX(NEW.{2}), ST_MaxX(NEW.{2}), ST_MinY(NEW.{2}), "
      "ST_MaxY(NEW.{2}))",
      index, key, geometry);

  connection.Execute(fmt::format("CREATE VIRTUAL TABLE {} USING rtree(id, minx, maxx, miny, maxy)", index));
  // The update triggers divide the cases by key and shape, so that one at most puts an entry.
  // Emptying the shape of object 5 fires "update2", which drops entry 5; changing its key to 8
  // while it has a shape fires "update3", which drops 5 and puts 8.
  for (const auto& [ending, body] : kIndexTriggers) {
    connection.Execute("CREATE TRIGGER " + Quoted(fmt::format("{}_{}", table.IndexName(), ending)) + " " +
                       fmt::format(fmt::runtime(body), fmt::arg("table", Quoted(table.name)), fmt::arg("key", key),
                                   fmt::arg("geometry", geometry), fmt::arg("present", present), fmt::arg("put", put),
                                   fmt::arg("drop", drop)));
  }
  DeclareExtension(connection, table.name, table.geometry_column, "gpkg_rtree_index",
                   "http://www.geopackage.org/spec120/#extension_rtree");
}

/// What other programs are told that the class holds. Lines and regions may have several parts, and one point shape
/// several points, so each family is declared in its multiple form, to which every shape of it is then written. The
/// shape of an annotation is the outline of its text.
std::string_view DeclaredGeometryType(const ClassInfo& info) {
  if (info.kind == SpaceKind::kAnnotationClass) return "MULTIPOLYGON";
  switch (FamilyOf(info).value_or(GeomFamily{})) {
    case GeomFamily::kPoint:
      return "MULTIPOINT";
    case GeomFamily::kLine:
      return "MULTILINESTRING";
    case GeomFamily::kRegion:
      return "MULTIPOLYGON";
  }
  return "GEOMETRY";
}

void ListSpatialTable(Connection& connection, const Table& table, std::string_view geometry_type, int32_t srs_id) {
  constexpr int32_t kHeightsOptional = 2;

  connection.RunScript(kGeometryColumnsSchema);
  // Comes first, because the entry in gpkg_geometry_columns refers to this one by a foreign key.
  connection.Execute("INSERT INTO gpkg_contents (table_name, data_type, srs_id) VALUES (?, 'features', ?)", table.name,
                     srs_id);
  connection.Execute("INSERT INTO gpkg_geometry_columns VALUES (?, ?, ?, ?, ?, 0)", table.name, table.geometry_column,
                     geometry_type, srs_id, kHeightsOptional);
}

bool ListsSrs(Connection& connection, int32_t id) {
  return connection.Integer("SELECT 1 FROM gpkg_spatial_ref_sys WHERE srs_id = ?", id) != 0;
}

}  // namespace

void CreatePackage(Connection& connection) {
  connection.RunScript(kPackageSchema);
  connection.RunScript(kGeometryColumnsSchema);
}

void DeclareExtension(Connection& connection, std::string_view table, const FieldValue& column, std::string_view name,
                      std::string_view definition) {
  connection.RunScript(kExtensionsSchema);
  // The scope tells programs that do not know the extension that they may still read the table,
  // but not write to it.
  connection.Execute("INSERT INTO gpkg_extensions VALUES (?, ?, ?, ?, 'write-only')", table, column, name, definition);
}

std::string CreateTable(Connection& connection, const ClassInfo& info, const CATT_STRU& structure, bool spatial) {
  const auto is_field = [&](const std::string& name) { return structure.FieldIndex(name) >= 0; };
  Table table{.name = FreeTableName(connection, info.name), .key_column = FreeName("fid", is_field)};

  const std::string_view geometry_type = DeclaredGeometryType(info);
  // AUTOINCREMENT keeps SQLite from giving the ID of a deleted object to a later one.
  std::string columns = Quoted(table.key_column) + " INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL";
  if (spatial) {
    table.geometry_column = FreeName("geom", is_field);
    // Tables made here have the symbol column from the start. The column for exact shapes is left
    // out and is added when an object first needs it.
    columns += fmt::format(", {} {}, {} BLOB", Quoted(table.geometry_column), geometry_type, kSymbolColumn);
  }
  if (info.kind == SpaceKind::kAnnotationClass) columns += fmt::format(", {} TEXT", kTextColumn);
  for (const CFIELD_HEAD& head : structure.fields)
    columns += fmt::format(", {} {}", Quoted(head.name), ColumnType(head));
  connection.Execute(fmt::format("CREATE TABLE {} ({})", Quoted(table.name), columns));

  if (spatial) {
    ListSpatialTable(connection, table, geometry_type, info.srs_id > 0 ? info.srs_id : kUndefinedSrs);
    CreateSpatialIndex(connection, table);
  } else {
    connection.Execute("INSERT INTO gpkg_contents (table_name, data_type) VALUES (?, 'attributes')", table.name);
  }
  return table.name;
}

void DropTable(Connection& connection, const Table& table) {
  connection.Execute("DROP TABLE " + Quoted(table.name));
  // Dropping the table takes its triggers along, but the R*Tree is a table of its own and would
  // remain.
  if (table.has_index) connection.Execute("DROP TABLE " + Quoted(table.IndexName()));

  // The contents come last in this array, since other lists refer to them by foreign keys. Names
  // of tables are matched without regard to case, as SQLite does, so an entry "Roads" goes with
  // the table "roads".
  for (const std::string_view list : kTablesThatList) {
    if (!connection.HasTable(list)) continue;
    connection.Execute(fmt::format("DELETE FROM {} WHERE table_name = ? COLLATE NOCASE", list), table.name);
  }
}

void WriteContents(Connection& connection, const Table& table) {
  // Without a valid range, as after all objects are deleted, the four bounds are written as null.
  const auto edge = [&](double value) { return table.range.IsValid() ? FieldValue(value) : FieldValue(); };
  const D_RECT& range = table.range;
  connection.Execute(
      "UPDATE gpkg_contents SET min_x = ?, min_y = ?, max_x = ?, max_y = ?, "
      "last_change = strftime('%Y-%m-%dT%H:%M:%fZ', 'now') WHERE table_name = ?",
      edge(range.xmin), edge(range.ymin), edge(range.xmax), edge(range.ymax), table.name);
}

std::optional<MAP_SRSstruct> ReadSrs(Connection& connection, int32_t id) {
  Statement row = connection.Prepare(
      "SELECT organization, organization_coordsys_id, definition FROM gpkg_spatial_ref_sys WHERE srs_id = ?", id);
  if (id < 1 || !row.Step()) return std::nullopt;

  // The code takes precedence over the stored definition: "epsg" with 3857 is looked up as
  // "EPSG:3857". The definition serves when the organization is another or the code is not
  // recognized.
  const auto by_code = EqualsNoCase(row.Bytes(0), "EPSG") ? MAP_SRSstruct::From("EPSG:" + row.Text(1)) : std::nullopt;
  return by_code ? by_code : MAP_SRSstruct::From(row.Bytes(2));
}

int32_t AppendSrs(Connection& connection, const MAP_SRSstruct& srs) {
  const std::string wkt = srs.Wkt();
  if (wkt.empty()) Fail(Code::kInvalid, "坐标系没有定义");

  const std::optional<int32_t> code = srs.EpsgCode();
  // A system already listed is reused, whether its definition is the same text or its EPSG code
  // agrees. Its ID need not equal that code.
  const int64_t known = connection.Integer(
      "SELECT srs_id FROM gpkg_spatial_ref_sys WHERE srs_id > 0 AND (definition = ? OR "
      "(upper(organization) = 'EPSG' AND organization_coordsys_id = ?))",
      wkt, code.value_or(0));
  if (known > 0) return static_cast<int32_t>(known);

  // An EPSG code doubles as the ID if it is free. If 3857 is taken by a different system, the next
  // attempt is max(3858, 1000000) = 1000000, then 1000001, which keeps such IDs apart from the
  // lower numbers.
  int32_t id = code.value_or(kFirstOwnSrs);
  while (ListsSrs(connection, id)) id = std::max(id + 1, kFirstOwnSrs);
  const char* organization = code ? "EPSG" : "NONE";
  connection.Execute(
      "INSERT INTO gpkg_spatial_ref_sys (srs_name, srs_id, organization, organization_coordsys_id, definition) "
      "VALUES (?, ?, ?, ?, ?)",
      srs.Name(), id, organization, code.value_or(id), wkt);
  return id;
}

// Callers must go on with the returned ID, not the one they passed. If 3857 is not listed as an ID
// but that EPSG code stands under ID 100, the result is 100; an ID that cannot be resolved gives
// 0.
int32_t EnsureSrs(Connection& connection, int32_t id) {
  if (id < 1) return 0;
  if (ListsSrs(connection, id)) return id;

  const auto srs = MAP_SRSstruct::From(fmt::format("EPSG:{}", id));
  return srs ? AppendSrs(connection, *srs) : 0;
}

// For a spatial table only, and with an ID that is already listed. The ID is repeated in each blob
// as well as in both lists, so all rows are rewritten. The description in memory follows last, so
// that it keeps the old ID if a statement fails.
void AssignSrs(Connection& connection, Table& table, int32_t id) {
  connection.Execute(
      fmt::format("UPDATE {0} SET {1} = lumbra_with_srs({1}, ?)", Quoted(table.name), Quoted(table.geometry_column)),
      id);
  connection.Execute("UPDATE gpkg_contents SET srs_id = ? WHERE table_name = ?", id, table.name);
  connection.Execute("UPDATE gpkg_geometry_columns SET srs_id = ? WHERE table_name = ?", id, table.name);
  table.srs_id = id;
}

}  // namespace lumbra::geodb
