/*
 * Turns SQLite column declarations into field heads and back, and rebuilds a Table from what the
 * database says about it. DescribeTable starts with the geometry entry, because the geometry
 * column's name tells it which column is no field, then reads the columns and merges them with the
 * known heads. FindGeometryType and ScanRange read the shapes themselves, for tables whose
 * declaration or listed bounds do not suffice.
 */
#include <fmt/format.h>

#include <algorithm>

#include "platform/geodb/store/geometry_blob.h"
#include "platform/geodb/store/package.h"
#include "platform/object/text.h"

namespace lumbra::geodb {
namespace {

/// The first row of a field type declares it; the first row of a declaration gives its field type.
constexpr std::pair<FieldType, std::string_view> kColumnTypes[] = {
    {FieldType::kText, "TEXT"},     {FieldType::kBool, "BOOLEAN"},       {FieldType::kShort, "SMALLINT"},
    {FieldType::kByte, "SMALLINT"}, {FieldType::kByte, "TINYINT"},       {FieldType::kLong, "MEDIUMINT"},
    {FieldType::kInt64, "INTEGER"}, {FieldType::kInt64, "INT"},          {FieldType::kFloat, "FLOAT"},
    {FieldType::kDouble, "DOUBLE"}, {FieldType::kDouble, "REAL"},        {FieldType::kNumber, "DOUBLE"},
    {FieldType::kDate, "DATE"},     {FieldType::kTimeStamp, "DATETIME"}, {FieldType::kTime, "TEXT"},
    {FieldType::kAddress, "TEXT"},  {FieldType::kBinary, "BLOB"},
};

struct GeometryType {
  std::string_view name;
  int16_t simple_geometry;
  /// The code of the shapes that are written to such a column, or 0 for any. No shape of ours has a code above 6, so
  /// those columns refuse them all and stay valid.
  uint32_t written;
};

/// In the order of their well-known binary codes.
constexpr GeometryType kGeometryTypes[] = {
    {"GEOMETRY", SimpleGeometry::kMixed, 0},      {"POINT", SimpleGeometry::kPoint, 1},
    {"LINESTRING", SimpleGeometry::kLine, 2},     {"POLYGON", SimpleGeometry::kRegion, 3},
    {"MULTIPOINT", SimpleGeometry::kPoint, 4},    {"MULTILINESTRING", SimpleGeometry::kLine, 5},
    {"MULTIPOLYGON", SimpleGeometry::kRegion, 6}, {"GEOMETRYCOLLECTION", SimpleGeometry::kMixed, 7},
    {"CIRCULARSTRING", SimpleGeometry::kLine, 8}, {"COMPOUNDCURVE", SimpleGeometry::kLine, 9},
    {"CURVEPOLYGON", SimpleGeometry::kRegion, 3}, {"MULTICURVE", SimpleGeometry::kLine, 5},
    {"MULTISURFACE", SimpleGeometry::kRegion, 6}, {"CURVE", SimpleGeometry::kLine, 2},
    {"SURFACE", SimpleGeometry::kRegion, 3},
};
constexpr uint32_t kSingleTypes = 3;

int16_t SimpleGeometryOf(uint32_t wkb_type) {
  // Codes past the end of the list, 15 and up, count as any geometry instead of reading outside
  // it.
  return kGeometryTypes[wkb_type < std::size(kGeometryTypes) ? wkb_type : 0].simple_geometry;
}

// TEXT(20) is looked up as TEXT and gives width 20, while VARCHAR(50) is not listed, so it becomes
// text with width 50.
CFIELD_HEAD HeadOfColumn(std::string_view name, std::string_view declaration) {
  const size_t parenthesis = declaration.find('(');
  // Several types share a declaration, so the first match decides: a byte field is declared
  // SMALLINT but comes back as kShort. Only the known head that Reconcile keeps remembers the
  // byte.
  const auto* found = std::ranges::find(kColumnTypes, ToUpper(Trim(declaration.substr(0, parenthesis))),
                                        [](const auto& row) { return row.second; });
  CFIELD_HEAD head = CFIELD_HEAD::Of(name, found == std::end(kColumnTypes) ? FieldType::kText : found->first);

  // A declared size counts characters and is not enforced, so a limit in GBK bytes could cut what is stored.
  if (head.type == FieldType::kText) head.length = 0;
  if (parenthesis != declaration.npos)
    head.width = static_cast<int16_t>(LeadingInteger(declaration.substr(parenthesis + 1)));
  return head;
}

void DescribeGeometry(Connection& connection, Table& table) {
  // A file without spatial tables may lack this table, and preparing the query would then fail.
  if (!connection.HasTable("gpkg_geometry_columns")) return;
  Statement row = connection.Prepare(
      "SELECT column_name, upper(geometry_type_name), g.srs_id, z, min_x, min_y, max_x, max_y "
      "FROM gpkg_geometry_columns g JOIN gpkg_contents USING (table_name) WHERE table_name = ?",
      table.name);
  if (!row.Step()) return;

  constexpr WkbForm::Height kHeights[] = {WkbForm::Height::kNever, WkbForm::Height::kAlways, WkbForm::Height::kAsIs};
  const auto* type = std::ranges::find(kGeometryTypes, row.Bytes(1), &GeometryType::name);
  table.geometry_column = row.Text(0);
  table.wkb_type = type == std::end(kGeometryTypes) ? 0 : type->written;
  table.srs_id = static_cast<int32_t>(row.Integer(2));
  // The column z holds 0, 1 or 2 for prohibited, mandatory or optional; the clamp keeps another
  // number, say 5, inside the array as 2.
  table.form.height = kHeights[std::clamp<int64_t>(row.Integer(3), 0, 2)];
  if (table.wkb_type > 0) {
    table.form.parts = table.wkb_type > kSingleTypes ? WkbForm::Parts::kAlwaysMulti : WkbForm::Parts::kSingleIfOne;
  }
  table.has_index = connection.HasTable(table.IndexName());
  if (!row.IsNull(4)) table.range = {row.Real(4), row.Real(5), row.Real(6), row.Real(7)};
}

/// The known heads that still have a column, in their order, then the other columns.
CATT_STRU Reconcile(const CATT_STRU& known, const CATT_STRU& columns) {
  CATT_STRU structure;
  for (const CFIELD_HEAD& head : known.fields) {
    if (columns.FieldIndex(head.name) >= 0) structure.AppendFld(head);
  }
  // Every column is offered again, also those taken above, so names stay unique only as long as
  // AppendFld turns away one it has.
  for (const CFIELD_HEAD& head : columns.fields) structure.AppendFld(head);
  return structure;
}

}  // namespace

std::string ColumnType(const CFIELD_HEAD& head) {
  const FieldType type = HoldsBytes(head.type) ? FieldType::kBinary : head.type;
  const auto* found = std::ranges::find(kColumnTypes, type, [](const auto& row) { return row.first; });
  // SQLite stops reading SQL at a zero byte, and DescribeTable would never list a column with our
  // own prefix as a field.
  if (found == std::end(kColumnTypes) || head.name.empty() || head.name.find('\0') != std::string::npos ||
      StartsWithNoCase(head.name, kOwnColumnPrefix)) {
    Fail(Code::kInvalid, "字段的名称或类型无效：" + head.name);
  }
  // The length counts one more than the declared size, so 21 gives TEXT(20), while 0 and 1 give
  // plain TEXT.
  return type == FieldType::kText && head.length > 1 ? fmt::format("TEXT({})", head.length - 1)
                                                     : std::string(found->second);
}

// Builds a new Table and moves it over the caller's at the end, so that a false answer leaves that
// one untouched. The caller's structure must not be null.
bool DescribeTable(Connection& connection, Table& table) {
  Table found{.name = table.name};
  DescribeGeometry(connection, found);

  CATT_STRU fields;
  int keys = 0;
  for (Statement column = connection.Prepare("SELECT name, type, pk FROM pragma_table_info(?)", table.name);
       column.Step();) {
    const std::string_view name = column.Bytes(0);
    if (column.Integer(2) > 0) {
      ++keys;
      // Only a sole key declared exactly INTEGER is SQLite's row ID; INT or BIGINT leaves
      // key_column empty and the table is refused. A key of two columns counts 2 and is refused
      // below as well.
      if (EqualsNoCase(column.Bytes(1), "INTEGER")) found.key_column = name;
    } else if (StartsWithNoCase(name, kOwnColumnPrefix)) {
      found.has_symbols |= name == kSymbolColumn;
      found.has_exact_shapes |= name == kExactColumn;
    } else if (!EqualsNoCase(name, found.geometry_column)) {
      fields.AppendFld(HeadOfColumn(name, column.Bytes(1)));
    }
  }
  if (keys != 1 || found.key_column.empty()) return false;

  found.structure = std::make_shared<CATT_STRU>(Reconcile(*table.structure, fields));
  if (found.IsSpatial() && !found.range.IsValid()) found.range = ScanRange(connection, found);
  table = std::move(found);
  return true;
}

// Stops at the first shape of a second family: points and multipoints together stay kPoint, but a
// line after them answers kMixed. A table without shapes is kMixed too.
int16_t FindGeometryType(Connection& connection, const Table& table) {
  if (table.wkb_type > 0) return SimpleGeometryOf(table.wkb_type);

  // Converters declare "any geometry" even where only single and multiple forms of one family are mixed.
  std::optional<int16_t> type;
  Statement row =
      connection.Prepare(fmt::format("SELECT {} FROM {}", Quoted(table.geometry_column), Quoted(table.name)));
  while (row.Step()) {
    const std::string_view wkb = WkbOf(row.Bytes(0));
    if (wkb.empty()) continue;

    const int16_t seen = SimpleGeometryOf(WkbTypeOf(wkb));
    if (type.value_or(seen) != seen) return SimpleGeometry::kMixed;
    type = seen;
  }
  return type.value_or(SimpleGeometry::kMixed);
}

D_RECT ScanRange(Connection& connection, const Table& table) {
  Statement row = connection.Prepare(
      fmt::format("SELECT min(ST_MinX({0})), min(ST_MinY({0})), max(ST_MaxX({0})), max(ST_MaxY({0})) FROM {1}",
                  Quoted(table.geometry_column), Quoted(table.name)));
  // An aggregate query answers one row even for an empty table, so the null in it is what tells
  // that there is nothing to bound.
  if (!row.Step() || row.IsNull(0)) return D_RECT::Nothing();
  return {row.Real(0), row.Real(1), row.Real(2), row.Real(3)};
}

}  // namespace lumbra::geodb
