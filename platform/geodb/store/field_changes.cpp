/*
 * Alters the columns and indexes of a class's table and keeps its entry in step. `ChangeFields`
 * first drops the indexes that would block the change, then alters the columns, puts the new
 * structure into the entry, has it described anew, and last rebuilds those indexes whose fields
 * all remain. That order matters, because `CreateIndex` looks its fields up in the entry's
 * structure. Indexes are listed and addressed by names without the class's prefix.
 */
#include <fmt/format.h>

#include <algorithm>

#include "platform/geodb/conditions/term.h"
#include "platform/geodb/store/object_writer.h"
#include "platform/geodb/store/package.h"
#include "platform/object/text.h"

namespace lumbra::geodb {
namespace {

constexpr std::string_view kConvertedColumn = "lumbra_converted";

/// Index names are one space for the whole file, so ours carry their class's ID.
std::string IndexPrefix(const Entry& entry) { return fmt::format("lumbra_index_{}_", entry.info.id); }

/// Alters the columns of one table.
class Columns {
 public:
  // Holds references into the target, so it must not outlive it.
  explicit Columns(ObjectReader& target) : connection_(target.store().connection()), table_(target.table()) {}

  void Add(std::string_view name, const CFIELD_HEAD& head) {
    Alter(fmt::format("ADD {} {}", Quoted(name), ColumnType(head)));
  }
  void Rename(std::string_view from, std::string_view to) {
    Alter(fmt::format("RENAME {} TO {}", Quoted(from), Quoted(to)));
  }

  void Drop(std::string_view name) {
    Alter("DROP " + Quoted(name));
    // This GeoPackage table is optional. Where it exists, its row for the column would otherwise
    // describe a column that is gone.
    if (!connection_.HasTable("gpkg_data_columns")) return;
    connection_.Execute("DELETE FROM gpkg_data_columns WHERE table_name = ? AND column_name = ?", table_.name, name);
  }

  // SQLite cannot change the type of a column in place, so a second column is filled and takes
  // over the name. The old one goes only after its values are copied, and the new name may be the
  // same, so it is free only after the drop. The converted column ends up last in the table.
  void Convert(const CFIELD_HEAD& from, const CFIELD_HEAD& to) {
    Add(kConvertedColumn, to);
    CopyConverted(from, to);
    Drop(from.name);
    Rename(kConvertedColumn, to.name);
  }

 private:
  void Alter(const std::string& change) { connection_.Execute("ALTER TABLE " + Quoted(table_.name) + " " + change); }

  void CopyConverted(const CFIELD_HEAD& from, const CFIELD_HEAD& to) {
    const std::string table = Quoted(table_.name);
    const std::string key = Quoted(table_.key_column);
    // Rows with a null are passed over and keep what the added column holds. The walk follows the
    // key, which the updates leave alone, so no row is met twice.
    Statement row = connection_.Prepare(
        fmt::format("SELECT {0}, {1} FROM {2} WHERE {1} NOT NULL ORDER BY {0}", key, Quoted(from.name), table));
    Statement update =
        connection_.Prepare(fmt::format("UPDATE {} SET {} = ? WHERE {} = ?", table, kConvertedColumn, key));

    while (row.Step()) {
      // Text is made by the old field's own formatting, as only that head knows how its values are
      // written; other types convert from the raw value.
      const FieldValue value = ConvertFor(to, to.type == FieldType::kText ? from.Format(row.Value(1)) : row.Value(1));
      // Bytes and text are both a `std::string` in a `FieldValue`, so only the `Blob` wrapper
      // makes SQLite store the value as a blob.
      if (HoldsBytes(to.type)) {
        update.Bind(Blob{std::get<std::string>(value)});
      } else {
        update.Bind(value);
      }
      update.Bind(row.Integer(0)).Step();
    }
  }

  Connection& connection_;
  const Table& table_;
};

// Fields are matched by name, not by position. Going from A, B to B, C drops A, leaves B if its
// type is the same, and adds C; a field given a wholly new name therefore loses its values.
void AlterColumns(ObjectReader& target, const CATT_STRU& before, const CATT_STRU& after) {
  Columns columns(target);
  for (const CFIELD_HEAD& head : before.fields) {
    if (after.FieldIndex(head.name) < 0) columns.Drop(head.name);
  }
  for (const CFIELD_HEAD& head : after.fields) {
    const CFIELD_HEAD* old = before.Field(before.FieldIndex(head.name));
    if (!old) {
      columns.Add(head.name, head);
    } else if (old->type != head.type || ColumnType(*old) != ColumnType(head)) {
      columns.Convert(*old, head);
    } else if (old->name != head.name) {
      // The lookup found the old field although its spelling differs, so the values stay and only
      // the column's name changes.
      columns.Rename(old->name, head.name);
    }
  }
}

/// Whether the index names a column that is about to be dropped or replaced, which SQLite would refuse.
bool IsInTheWay(const IndexInfo& index, const CATT_STRU& before, const CATT_STRU& after) {
  return std::ranges::any_of(index.fields, [&](const std::string& name) {
    const CFIELD_HEAD* old = before.Field(before.FieldIndex(name));
    const CFIELD_HEAD* head = after.Field(after.FieldIndex(name));
    return old && (!head || head->type != old->type || head->length != old->length);
  });
}

}  // namespace

void ChangeFields(ObjectReader& target, const CATT_STRU& structure) {
  ChangeEntry(target, [&](Entry& entry) {
    // This pointer keeps the old structure alive after the entry gets its new one.
    const std::shared_ptr<const CATT_STRU> before = target.table().structure;
    std::vector<IndexInfo> dropped = ListIndexes(target);
    std::erase_if(dropped, [&](const IndexInfo& index) { return !IsInTheWay(index, *before, structure); });
    for (const IndexInfo& index : dropped) DropIndex(target, index.name);

    AlterColumns(target, *before, structure);
    entry.table.structure = std::make_shared<CATT_STRU>(structure);
    entry.info.restructured = Now();
    // Sub-types cannot hang on a field that no longer exists.
    if (structure.FieldIndex(entry.settings.sub_type_field) < 0) entry.settings.sub_type_field.clear();
    target.store().Redescribe(entry);

    // An index on A and B is gone for good when B is removed, but is built again when B only
    // changes its type.
    const auto is_kept = [&](const std::string& name) { return structure.FieldIndex(name) >= 0; };
    for (const IndexInfo& index : dropped) {
      if (std::ranges::all_of(index.fields, is_kept)) CreateIndex(target, index);
    }
  });
}

// Origin 'c' leaves out the indexes that SQLite makes itself for UNIQUE and PRIMARY KEY. There is
// one row for each indexed column, and the sorting keeps the rows of one index together, so a
// change of name starts the next. For class 7, "lumbra_index_7_a" is listed as "a", while a name
// without the prefix stays whole.
std::vector<IndexInfo> ListIndexes(ObjectReader& target) {
  const std::string prefix = IndexPrefix(target.entry());
  Statement row = target.store().connection().Prepare(
      "SELECT list.name, part.name FROM pragma_index_list(?) list, pragma_index_info(list.name) part "
      "WHERE list.origin = 'c' ORDER BY list.name, part.seqno",
      target.table().name);

  std::vector<IndexInfo> indexes;
  while (row.Step()) {
    const std::string name = row.Text(0).substr(row.Bytes(0).starts_with(prefix) ? prefix.size() : 0);
    if (indexes.empty() || indexes.back().name != name) indexes.push_back({name});
    indexes.back().fields.push_back(row.Text(1));
  }
  return indexes;
}

void CreateIndex(ObjectReader& target, const IndexInfo& index) {
  target.store().Edit([&] {
    const Table& table = target.table();
    std::vector<std::string> columns;
    for (const std::string& name : index.fields) {
      // Takes the column's spelling from the structure rather than from the caller.
      columns.push_back(Quoted(table.structure->fields[RequireField(*table.structure, name)].name));
    }
    target.store().connection().Execute(fmt::format("CREATE INDEX {} ON {} ({})",
                                                    Quoted(IndexPrefix(target.entry()) + index.name),
                                                    Quoted(table.name), Join(columns, ", ")));
  });
}

void DropIndex(ObjectReader& target, std::string_view name) {
  target.store().Edit([&] {
    // Only this table's indexes are searched, so the name of another class's index counts as not
    // found.
    if (std::ranges::count(ListIndexes(target), name, &IndexInfo::name) == 0) {
      Fail(Code::kNotFound, fmt::format("索引不存在：{}", name));
    }
    Connection& connection = target.store().connection();
    const std::string own = IndexPrefix(target.entry()).append(name);
    connection.Execute("DROP INDEX " + Quoted(connection.HasTable(own) ? own : name));
  });
}

}  // namespace lumbra::geodb
