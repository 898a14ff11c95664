/*
 * Implements the edits of tables and spatial classes on top of the reader that an open class
 * holds. The usual pattern is that `ReaderOf` supplies the reader and the work runs inside
 * `Guarded`, which turns a `Fail` into false, zero or an empty result. Changes to objects go
 * through `AppendObject` and `UpdateObject`, while subtypes, scale and symbol library are settings
 * of the entry and go through `ChangeEntry`. The range is kept with the table.
 */
#include "platform/geodb/classes/table_class.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/geodb/conditions/term.h"
#include "platform/geodb/sets/selection.h"
#include "platform/geodb/store/object_writer.h"
#include "platform/geodb/store/package.h"

namespace lumbra {
namespace {

using geodb::Code;
using geodb::Entry;
using geodb::Fail;
using geodb::Guarded;
using geodb::Quoted;
using geodb::ReaderOf;

// Callers that store a field name take it from the head found here rather than from their
// argument, so the settings hold the name as the structure has it.
const CFIELD_HEAD& FieldOf(const Entry& entry, std::string_view name) {
  return entry.table.structure->fields[geodb::RequireField(*entry.table.structure, name)];
}

SubType& SubTypeOf(Entry& entry, int32_t code) {
  const auto found = entry.settings.sub_types.find(code);
  if (found == entry.settings.sub_types.end()) Fail(Code::kNotFound, fmt::format("子类型不存在：{}", code));
  return found->second;
}

template <class Change>
bool ChangeEntry(CTableCls& cls, Change change) {
  return Guarded([&] { geodb::ChangeEntry(ReaderOf(cls), change); });
}

// A field without extension has no limits, and a null value is judged by `nullable` alone. Limits
// of another type than the field's are not compared. Both bounds are included: with 0 to 10, the
// value 10 passes and 11 does not. A null maximum leaves the top open.
bool IsAllowed(const CFIELD_HEAD& head, const FieldValue& value) {
  if (!head.extension) return true;

  const CExtFIELD_HEAD& limits = *head.extension;
  if (IsNull(value)) return limits.nullable;
  if (limits.type != head.type) return true;
  return CompareValues(value, limits.minimum) >= 0 &&
         (IsNull(limits.maximum) || CompareValues(value, limits.maximum) <= 0);
}

}  // namespace

ObjectId CTableCls::AppendObject(const geodb::ObjectEdit& edit) {
  return Guarded([&] { return InsertObject(ReaderOf(*this), edit); });
}

bool CTableCls::UpdateObject(ObjectId id, const geodb::ObjectEdit& edit) {
  return Guarded([&] { geodb::UpdateObject(ReaderOf(*this), id, edit); });
}

bool CTableCls::Clear() {
  return Guarded([&] { DeleteAllObjects(ReaderOf(*this)); });
}

bool CTableCls::att_Del(ObjectId id) {
  return Guarded([&] { DeleteObject(ReaderOf(*this), id); });
}

// Reserves nothing: two calls without an append between them can give the same ID.
ObjectId CTableCls::GetFreeObjID() {
  return Guarded([&] {
    const geodb::Table& table = ReaderOf(*this).table();
    geodb::Connection& connection = reader_->store().connection();
    const ObjectId highest =
        connection.Integer(fmt::format("SELECT max({}) FROM {}", Quoted(table.key_column), Quoted(table.name)));
    if (!connection.HasTable("sqlite_sequence")) return highest + 1;
    // SQLite keeps the highest key ever given to an AUTOINCREMENT table here, even after its row
    // is deleted. With keys 1 to 7 and 7 deleted, the table's maximum is 6 but the sequence says
    // 7, so the answer is 8.
    return std::max(highest, connection.Integer("SELECT seq FROM sqlite_sequence WHERE name = ?", table.name)) + 1;
  });
}

std::optional<double> CTableCls::att_GetFldSpcVal(std::string_view field, Statistic statistic,
                                                  std::string_view clause) {
  // Indexed by the value of `Statistic`, so the order must match that enum.
  constexpr std::string_view kFunctions[] = {"min", "max", "sum", "avg"};
  const auto function = static_cast<size_t>(statistic);
  // A negative value turns into a huge index in the cast and is caught here as well.
  if (function >= std::size(kFunctions)) return std::nullopt;

  return Guarded([&] {
    const geodb::Table& table = ReaderOf(*this).table();
    geodb::SqlCondition condition;
    condition.Require(clause, *table.structure);

    geodb::Statement row = reader_->store().connection().Prepare(
        fmt::format("SELECT {}(t.{}) FROM {} t WHERE {}", kFunctions[function],
                    Quoted(FieldOf(reader_->entry(), field).name), Quoted(table.name), condition.expression));
    // The values of the clause are bound in the order in which the condition lists them; only
    // names and the expression are part of the SQL text.
    for (const FieldValue& value : condition.values) row.Bind(value);
    // Over no rows, SQLite still answers one row, holding NULL for these functions, so a
    // successful `Step` does not mean that there is a number.
    return row.Step() ? NumberOf(row.Value(0)) : std::nullopt;
  });
}

bool CTableCls::att_Update(ObjectId id, const CRecord& record) { return UpdateObject(id, {.record = &record}); }

bool CTableCls::att_SetStru(const CATT_STRU& structure) {
  return Guarded([&] { ChangeFields(ReaderOf(*this), structure); });
}

bool CTableCls::att_CreateIndex(const IndexInfo& index) {
  return Guarded([&] { CreateIndex(ReaderOf(*this), index); });
}

bool CTableCls::att_DropIndex(std::string_view name) {
  return Guarded([&] { DropIndex(ReaderOf(*this), name); });
}

std::vector<IndexInfo> CTableCls::att_GetIndexList() {
  return Guarded([&] { return ListIndexes(ReaderOf(*this)); });
}

bool CTableCls::PutBlobDat(ObjectId id, std::string_view field, const CBlobData& data) {
  return Guarded([&] {
    const CFIELD_HEAD& head = FieldOf(ReaderOf(*this).entry(), field);
    if (!HoldsBytes(head.type)) Fail(Code::kInvalid, "字段不保存二进制数据：" + head.name);

    // The record has just this one field, so the update names no other.
    const CRecord record({head}, {data});
    geodb::UpdateObject(*reader_, id, {.record = &record});
  });
}

bool CTableCls::PutMediaDat(ObjectId id, std::string_view field, const CMediaData& data) {
  // The qualified call always runs the version of this class, even when a derived one overrides
  // `PutBlobDat`.
  return CTableCls::PutBlobDat(id, field, data);
}

bool CTableCls::subT_SetSubTypeField(std::string_view field) {
  // An empty name clears the setting instead of being looked up as a field.
  return ChangeEntry(
      *this, [&](Entry& entry) { entry.settings.sub_type_field = field.empty() ? "" : FieldOf(entry, field).name; });
}

bool CTableCls::subT_AppendSubType(int32_t code, std::string_view name) {
  return ChangeEntry(*this, [&](Entry& entry) {
    // `try_emplace` leaves an existing subtype as it is, with its defaults and domains.
    const bool added = entry.settings.sub_types.try_emplace(code, SubType{std::string(name)}).second;
    if (!added) Fail(Code::kExists, fmt::format("子类型已存在：{}", code));
  });
}

bool CTableCls::subT_DelSubType(int32_t code) {
  return ChangeEntry(*this, [&](Entry& entry) {
    // Called only for its check, as `erase` would accept an unknown code silently.
    SubTypeOf(entry, code);
    entry.settings.sub_types.erase(code);
  });
}

bool CTableCls::subT_SetDefValBySubType(int32_t code, std::string_view field, const FieldValue& value) {
  return ChangeEntry(*this, [&](Entry& entry) {
    const CFIELD_HEAD& head = FieldOf(entry, field);
    // The default is converted to the type of the field before it is stored.
    SubTypeOf(entry, code).defaults[head.name] = geodb::ConvertFor(head, value);
  });
}

bool CTableCls::subT_SetDmnBySubType(int32_t code, std::string_view field, int32_t domain_id) {
  return ChangeEntry(*this,
                     [&](Entry& entry) { SubTypeOf(entry, code).domains[FieldOf(entry, field).name] = domain_id; });
}

bool CTableCls::subT_SetDefaultSubtypeCode(int32_t code) {
  return ChangeEntry(*this, [&](Entry& entry) {
    // Only a code that exists can become the default.
    SubTypeOf(entry, code);
    entry.settings.default_sub_type = code;
  });
}

// True means that the check ran, not that the objects passed; the verdict is in `errors`. An
// object appears there once for each field that breaks its limits, so its ID can repeat.
bool CTableCls::rule_ValidateCls(std::vector<RULE_ERR_INFO>* errors) {
  return errors && Guarded([&] {
           errors->clear();
           const auto walker = ReaderOf(*this).With({});
           CRecord record;
           geodb::Selection::WholeClass(*walker).ForEach(*walker, [&](ObjectId id) {
             walker->ReadRecord(id, record);
             // Values are fetched by position, so the index must advance with every field,
             // including those without limits.
             int16_t index = 0;
             for (const CFIELD_HEAD& head : record.GetStruPtr()->fields) {
               if (!IsAllowed(head, record.Get(index++))) errors->push_back({id, head.name});
             }
           });
         });
}

ObjectId CObjectCls::att_Append(const CRecord& record) { return AppendObject({.record = &record}); }

int16_t CSpatialCls::GetGeomType() const { return HasOpened() ? reader_->entry().info.geometry_type : int16_t{-1}; }

// An invalid stored range is answered as a rectangle at the origin, with true.
// `CCADCls::GetClsRange` therefore also counts the objects before it believes such a range.
bool CSpatialCls::GetRange(D_RECT* range) {
  return range && Guarded([&] {
           ReaderOf(*this).store().Refresh();
           *range = reader_->table().range.IsValid() ? reader_->table().range : D_RECT{};
         });
}

bool CSpatialCls::RecalculateRange() {
  return Guarded([&] {
    geodb::Store& store = ReaderOf(*this).store();
    store.Edit([&] {
      // The range is computed anew from the stored objects and assigned in memory, so the entry is
      // marked as edited within the same store edit.
      reader_->table().range = ScanRange(store.connection(), reader_->table());
      reader_->entry().edited = true;
    });
  });
}

bool CSpatialCls::GetScaleXY(double* x, double* y) const {
  if (!HasOpened()) return false;

  // Either pointer may be null when only one scale is wanted.
  if (x) *x = reader_->entry().settings.scale_x;
  if (y) *y = reader_->entry().settings.scale_y;
  return true;
}

bool CSpatialCls::UpdateScaleXY(double x, double y) {
  // Layers set the scale whenever they are loaded, which must not write to a file that is only being looked at.
  double old_x = 0;
  double old_y = 0;
  if (GetScaleXY(&old_x, &old_y) && old_x == x && old_y == y) return true;

  return ChangeEntry(*this, [&](Entry& entry) {
    // NaN equals nothing, so it gets past the shortcut above and is refused here. The check
    // precedes both assignments, so a refused pair changes neither scale.
    if (!std::isfinite(x) || !std::isfinite(y)) Fail(Code::kInvalid, "符号比例无效");
    entry.settings.scale_x = x;
    entry.settings.scale_y = y;
  });
}

Guid CSpatialCls::GetSymbolLibrary() const {
  return HasOpened() ? reader_->entry().settings.symbol_library : GUID_NULL;
}

bool CSpatialCls::SetSymbolLibrary(const Guid& library) {
  // The test for an open class matters because a closed one reports `GUID_NULL`; without it,
  // setting that value on a closed class would seem to succeed.
  if (HasOpened() && GetSymbolLibrary() == library) return true;
  return ChangeEntry(*this, [&](Entry& entry) { entry.settings.symbol_library = library; });
}

}  // namespace lumbra
