// Importing, exporting and restructuring a data class.

#include <algorithm>

#include "common/data/classes/data_class.h"
#include "common/data/fields/record_map.h"
#include "common/data/naming/data_identifier.h"
#include "common/utility/paths.h"
#include "common/utility/pending_operations.h"
#include "common/utility/url_login.h"
#include "platform/geodb/sets/object_set.h"
#include "platform/geodb/tools/rapid_copy.h"
#include "platform/legacy/file_content.h"
#include "platform/object/text.h"
#include "platform/os/files.h"

namespace lumbra {
namespace {

// For the path "lines.dat" this removes "lines.dat~".
void RemoveBackupCopy(std::string_view path) { CTRemovePath(std::string(path) + '~'); }

// Members not named here keep their defaults, so the copy describes the class but carries no
// objects.
ClassImage WithoutObjects(const ClassImage& image) {
  return {.kind = image.kind,
          .geometry_type = image.geometry_type,
          .structure = image.structure,
          .symbol_scale = image.symbol_scale,
          .srs = image.srs};
}

/// A field whose values the database would not bring through a change of structure by itself.
struct CarriedField {
  CFIELD_HEAD before;
  CFIELD_HEAD after;
};

// Pairs the fields of both structures by ID and keeps the pairs that need help, in the order of
// the earlier structure. A field whose ID is absent from the new one is not carried.
std::vector<CarriedField> FindCarriedFields(const CATT_STRU& before, const CATT_STRU& after, bool on_server) {
  std::vector<CarriedField> carried;
  for (const CFIELD_HEAD& head : before.fields) {
    const auto counterpart = std::ranges::find(after.fields, head.id, &CFIELD_HEAD::id);
    if (counterpart == after.fields.end()) continue;

    // A change of type counts only on a server connection, and only for earlier types up to
    // kTimeStamp in the enumeration's order.
    const bool retyped = on_server && counterpart->type != head.type && head.type <= FieldType::kTimeStamp;
    // When the field with ID 3 goes from "A" to "B", "A" is absent afterwards and "B" was absent
    // before, so it is carried. A field that keeps its name fails the first test.
    const bool renamed = after.FieldIndex(head.name) < 0 && before.FieldIndex(counterpart->name) < 0;
    if (retyped || renamed) carried.push_back({head, *counterpart});
  }
  return carried;
}

/// Copies the carried values into a scratch class, under the IDs of their objects.
bool Park(CTableCls& cls, std::span<const CarriedField> carried, CObjectCls& parking) {
  CATT_STRU structure;
  for (const CarriedField& field : carried) structure.AppendFld(field.before);
  // Created without a database, the scratch class has just the carried fields, still in their
  // earlier form.
  return parking.Create(nullptr, {}, &structure) > 0 && CRapidDup_OCls().Copy7x_7x(cls, parking);
}

// Checked between the change of structure and RestoreParked, which writes by these new names and
// converts to these types.
bool HasFieldsAsRequested(CTableCls& cls, std::span<const CarriedField> carried) {
  CATT_STRU structure;
  return cls.att_GetStru(&structure) && std::ranges::all_of(carried, [&](const CarriedField& field) {
           const CFIELD_HEAD* const head = structure.Field(structure.FieldIndex(field.after.name));
           return head && head->type == field.after.type && head->length == field.after.length;
         });
}

bool RestoreParked(CObjectCls& parking, std::span<const CarriedField> carried, CTableCls& cls) {
  CATT_STRU structure;
  for (const CarriedField& field : carried) structure.AppendFld(field.after);
  // Holds only the carried fields in their new form, so the update below names no other field.
  CRecord restored(structure);
  CRecord parked;
  CObjectSet all;
  if (!parking.att_Select(nullptr, &all)) return false;

  int32_t at = all.MoveFirst();
  for (; at >= 0; at = all.MoveNext()) {
    ObjectId id = 0;
    if (!all.GetObjID(&id) || !all.att_Get(id, &parked)) return false;

    for (const CarriedField& field : carried) {
      // Values are read under the earlier name and stored under the new one. One that does not
      // convert ends the restoring, and SetAttStru then does not commit.
      const std::optional<FieldValue> value = ConvertForField(field.before, field.after, parked.Get(field.before.name));
      if (!value || !restored.Set(field.after.name, *value)) return false;
    }
    if (!cls.att_Update(id, restored)) return false;
  }
  // Any negative position ends the loop, but only kCursorAtEnd tells that the walk reached the end
  // rather than failed.
  return at == kCursorAtEnd;
}

}  // namespace

bool CQelDataCls::OpenSource(std::string_view source) {
  // The earlier class goes before the source is examined, so it is gone even when the source
  // cannot be read.
  Close();
  if (StartsWithNoCase(source, kDataUrlScheme)) {
    const CQelDataIdentifier identity(source, /*open=*/true);
    return identity.database_object && identity.class_id > 0 && Open(identity.database_object, identity.class_id);
  }

  const size_t mark = source.find('?');
  // In "pts.dat?a" the mark is at 7, which gives the path "pts.dat" and the parameter "a". A mark
  // at 0 separates nothing, and the whole source is the path.
  const bool has_parameter = mark != source.npos && mark > 0;
  const std::string_view path = has_parameter ? source.substr(0, mark) : source;
  const std::optional<LegacyContent> content = LegacyContent::Read(NativePath(path));
  if (!content) return false;

  const bool wants_texts = has_parameter && EqualsNoCase(source.substr(mark + 1), "a");
  const ClassImage* const texts = wants_texts ? content->FindPart(SpaceKind::kAnnotationClass) : nullptr;
  const ClassImage& part = texts ? *texts : content->FirstPart();
  if (!Own(CreateFromImage(part, nullptr, "scratch"))) {
    // Objects that cannot be read leave the new class open without them.
    Own(CreateFromImage(WithoutObjects(part), nullptr, "scratch"));
    // The answer is false even if the class without objects did open; IsOpened tells whether there
    // is one.
    return false;
  }

  RemoveBackupCopy(path);
  return true;
}

bool CQelDataCls::ExportTo6x(std::string_view path) {
  const std::optional<LegacyContent> content = IsOpened() ? LegacyContent::Of(table()) : std::nullopt;
  // The content is gathered before the directory is touched, and a failed write returns before the
  // backup copy is removed.
  if (!content || !CTPrepareDirectoryForWrite(path, true) || !content->Write(NativePath(path))) return false;

  RemoveBackupCopy(path);
  return true;
}

bool CQelDataCls::SetAttStru(const CATT_STRU* attributes) {
  CATT_STRU present;
  CGDataBase* const database = GetGDataBase();
  if (!attributes || !database || !att_GetStru(&present)) return false;

  const CGDBServer* const server = database->GetGDBServer();
  const bool on_server = server && server->GetConnectType() != 0;
  const std::vector<CarriedField> carried = FindCarriedFields(present, *attributes, on_server);
  // With nothing to carry, the change needs neither the scratch class nor a transaction begun
  // here.
  if (carried.empty()) return att_SetStru(*attributes);

  Transaction transaction(database);
  CObjectCls parking;
  // The order matters: values are parked while the old structure still stands, and written back
  // only once the new fields are confirmed. The first step that fails skips the rest, including
  // the commit.
  return transaction.HasBegun() && Park(table(), carried, parking) && att_SetStru(*attributes) &&
         HasFieldsAsRequested(table(), carried) && RestoreParked(parking, carried, table()) && transaction.Commit();
}

}  // namespace lumbra
