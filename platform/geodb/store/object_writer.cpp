/*
 * Writes objects as rows: an edit becomes a list of column assignments, which one INSERT or UPDATE
 * carries out. Building that list checks the shape against the class, converts the field values
 * and may add a column to the table, so it happens inside the store's edit and before the
 * statement is prepared. Each write ends in NoteEdit, whose new row version tells readers sharing
 * the entry that their rows read ahead are stale.
 */
#include "platform/geodb/store/object_writer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/geodb/store/geometry_blob.h"
#include "platform/storage/archive.h"

namespace lumbra::geodb {
namespace {

// Heights are not looked at. A shape without points passes, so the caller tests for emptiness
// itself. The buffer is kept per thread to reuse its memory, and must be cleared because AppendTo
// adds to it.
bool IsFinite(const CGeomBase& geometry) {
  thread_local Paths paths;
  paths.Clear();
  geometry.AppendTo(paths);
  return std::ranges::all_of(paths.xy, [](D_DOT point) { return std::isfinite(point.x) && std::isfinite(point.y); });
}

void AddOwnColumn(ObjectReader& target, std::string_view column) {
  target.store().connection().Execute(
      fmt::format("ALTER TABLE {} ADD COLUMN {} BLOB", Quoted(target.table().name), column));
  target.store().Redescribe(target.entry());
}

/// The columns that one statement writes, with their values.
class Assignments {
 public:
  Assignments(ObjectReader& target, const ObjectEdit& edit, bool with_defaults) : target_(target) {
    if (edit.geometry) SetGeometry(edit);
    if (edit.symbol) SetOwnColumn(kSymbolColumn, &Table::has_symbols, *edit.symbol);
    if (edit.text) Set(kTextColumn, *edit.text, false);
    SetFields(edit.record, with_defaults);
  }

  void Set(std::string_view column, FieldValue value, bool is_blob) {
    assignments_.push_back({Quoted(column), std::move(value), is_blob});
  }

  bool empty() const { return assignments_.empty(); }

  /// Each column followed by `ending`, with commas between.
  std::string Columns(std::string_view ending) const {
    std::string list;
    for (const Assignment& assignment : assignments_) {
      list.append(list.empty() ? "" : ",").append(assignment.column).append(ending);
    }
    return list;
  }

  std::string Parameters() const {
    std::string list = "?";
    for (size_t i = 1; i < assignments_.size(); ++i) list += ",?";
    return list;
  }

  // Binds in the order in which Columns lists the names. UpdateObject relies on this when it binds
  // the ID afterwards, for the last parameter.
  Statement& BindTo(Statement& statement) const {
    for (const Assignment& assignment : assignments_) {
      if (assignment.is_blob && !IsNull(assignment.value)) {
        statement.Bind(Blob{std::get<std::string>(assignment.value)});
      } else {
        statement.Bind(assignment.value);
      }
    }
    return statement;
  }

 private:
  struct Assignment {
    std::string column;
    FieldValue value;
    bool is_blob;
  };

  void SetGeometry(const ObjectEdit& edit) {
    const CGeomBase& geometry = *edit.geometry;
    const Table& table = target_.table();
    if (geometry.IsEmpty() || !IsFinite(geometry)) Fail(Code::kInvalid, "几何图形是空的，或其坐标无效");

    Writer blob;
    WriteGeometryBlob(geometry, table.srs_id, table.form, blob);
    const ClassInfo& info = target_.entry().info;
    // A class without a fixed family takes any, and a table type of 0 takes any type; a table of
    // type 6 takes only a blob that is a multiple polygon. Text must be present for an annotation
    // class and absent for others, so a new outline for an annotation has to come with its text.
    const bool fits = table.IsSpatial() && FamilyOf(info).value_or(geometry.Family()) == geometry.Family() &&
                      (table.wkb_type == 0 || table.wkb_type == WkbTypeOf(WkbOf(blob.bytes()))) &&
                      (info.kind == SpaceKind::kAnnotationClass) == (edit.text != nullptr);
    if (!fits) Fail(Code::kInvalid, "该类不能保存这种几何图形：" + info.name);

    Set(table.geometry_column, blob.bytes(), true);
    // The exact form goes into a column of its own beside the blob. When the new shape needs none,
    // the column is set to null, or the exact form of the previous shape would stay with the new
    // blob.
    if (!edit.text && NeedsExactForm(geometry)) {
      SetOwnColumn(kExactColumn, &Table::has_exact_shapes, EncodeExactShape(geometry, blob.bytes()));
    } else if (table.has_exact_shapes) {
      Set(kExactColumn, {}, true);
    }
  }

  void SetOwnColumn(std::string_view column, bool Table::*exists, std::string bytes) {
    if (!(target_.table().*exists)) AddOwnColumn(target_, column);
    Set(column, std::move(bytes), true);
  }

  // Goes by the table's whole structure, not by the reader's narrowed one. Records of another
  // structure are matched by field name. With a record that holds only "name", an insert into a
  // class of "name" and "height" gives "height" its default, if it has one of the field's type,
  // while an update leaves "height" as it is.
  void SetFields(const CRecord* record, bool with_defaults) {
    const std::shared_ptr<const CATT_STRU>& structure = target_.table().structure;
    const bool same_structure = record && record->shared_structure() == structure;
    for (int16_t i = 0; i < structure->FieldCount(); ++i) {
      const CFIELD_HEAD& head = structure->fields[i];
      const int source = same_structure ? i : record ? record->FieldIndex(head.name) : -1;
      if (source >= 0) {
        Set(head.name, ConvertFor(head, record->Get(source)), HoldsBytes(head.type));
      } else if (with_defaults && head.extension && head.extension->type == head.type) {
        Set(head.name, head.Convert(head.extension->default_value).value_or(FieldValue()), HoldsBytes(head.type));
      }
    }
  }

  ObjectReader& target_;
  std::vector<Assignment> assignments_;
};

void NoteEdit(Entry& entry, const CGeomBase* geometry) {
  if (geometry) entry.table.range.Include(geometry->CalRect());
  entry.edited = true;
  ++entry.row_version;
}

// SQLite does not regard it as an error when no row matches, so only the count of changed rows
// reveals a missing object.
void RequireChange(Connection& connection, ObjectId id) {
  if (connection.Changes() == 0) Fail(Code::kNotFound, fmt::format("对象不存在：{}", id));
}

}  // namespace

// The result points into the feature and at the record, so both must outlive it; only the symbol
// is a value of its own.
ObjectEdit ObjectEdit::Of(const Feature& feature, const CRecord* record) {
  return {&feature.shape.get(), EncodeSymbol(feature), feature.is_annotation ? &feature.annotation.text : nullptr,
          record};
}

FieldValue ConvertFor(const CFIELD_HEAD& head, const FieldValue& value) {
  std::optional<FieldValue> converted = head.Convert(value);
  if (!converted) Fail(Code::kInvalid, fmt::format("字段 {} 不能保存这个值：{}", head.name, TextOf(value)));
  return std::move(*converted);
}

ObjectId InsertObject(ObjectReader& target, const ObjectEdit& edit, std::optional<ObjectId> id) {
  return target.store().EditRow([&] {
    Assignments row(target, edit, true);
    // A null key makes SQLite choose the ID. Setting the key here also means that the list has at
    // least one column, which Parameters counts on.
    row.Set(target.table().key_column, id ? FieldValue(*id) : FieldValue(), false);

    Connection& connection = target.store().connection();
    row.BindTo(connection.Cached("INSERT INTO " + Quoted(target.table().name) + " (" + row.Columns("") + ") VALUES (" +
                                 row.Parameters() + ")"))
        .Step();
    NoteEdit(target.entry(), edit.geometry);
    return ObjectId{connection.LastRowId()};
  });
}

void UpdateObject(ObjectReader& target, ObjectId id, const ObjectEdit& edit) {
  target.store().EditRow([&] {
    const Assignments row(target, edit, false);
    // With nothing to write, the object is still read, so that a missing one fails here as it does
    // in any other update.
    if (row.empty()) {
      CRecord unchanged;
      return target.ReadRecord(id, unchanged);
    }

    Connection& connection = target.store().connection();
    const std::string sql = fmt::format("UPDATE {} SET {} WHERE {} = ?", Quoted(target.table().name),
                                        row.Columns(" = ?"), Quoted(target.table().key_column));
    row.BindTo(connection.Cached(sql)).Bind(id).Step();
    RequireChange(connection, id);
    NoteEdit(target.entry(), edit.geometry);
  });
}

void DeleteObject(ObjectReader& target, ObjectId id) {
  target.store().EditRow([&] {
    Connection& connection = target.store().connection();
    const Table& table = target.table();
    connection.Cached(fmt::format("DELETE FROM {} WHERE {} = ?", Quoted(table.name), Quoted(table.key_column)))
        .Bind(id)
        .Step();
    RequireChange(connection, id);
    // The range is left as it was, so after a deletion it may be larger than the remaining objects
    // need.
    NoteEdit(target.entry(), nullptr);
  });
}

void DeleteAllObjects(ObjectReader& target) {
  target.store().Edit([&] {
    target.store().connection().Execute("DELETE FROM " + Quoted(target.table().name));
    target.table().range = D_RECT::Nothing();
    NoteEdit(target.entry(), nullptr);
  });
}

}  // namespace lumbra::geodb
