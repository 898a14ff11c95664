/*
 * Implements what classes and sets have in common: information about the class, reading of
 * attributes and features, sub-types and selects. Reading goes through the space's object reader,
 * and failures inside Guarded come back as plain results. The public selects only translate their
 * arguments into a Query. They meet in Select, which runs it with a new reader and fills the
 * target set with that reader and the selection found.
 */
#include "platform/geodb/space.h"

#include "platform/geodb/conditions/term.h"
#include "platform/geodb/readers.h"
#include "platform/geodb/sets/selection.h"
#include "platform/geodb/store/object_writer.h"

namespace lumbra {
namespace {

using geodb::Guarded;
using geodb::ReaderOf;

/// Those of a class without sub-types while the space is not open.
const geodb::Settings& SettingsOf(const CAttributeSpace& space) {
  // Static, so that the reference stays good after the return.
  static const geodb::Settings kNone;
  return space.reader() && !space.reader()->IsRemoved() ? space.reader()->entry().settings : kNone;
}

template <class Key, class Value>
Value ValueOrEmpty(const std::map<Key, Value>& map, const Key& key) {
  // Looks up without inserting and returns a copy, so it can be nested on the temporary result of
  // another lookup.
  const auto found = map.find(key);
  return found == map.end() ? Value{} : found->second;
}

}  // namespace

CAttributeSpace::CAttributeSpace() = default;

CAttributeSpace::~CAttributeSpace() = default;

std::string CAttributeSpace::GetSpaceName() {
  return Guarded([&] { return ReaderOf(*this).entry().info.name; });
}

// A removed class answers 0, just like a space that is not open, while GetGDataBase still gives
// the database.
int32_t CAttributeSpace::GetClassID() { return reader_ && !reader_->IsRemoved() ? reader_->entry().info.id : 0; }

CGDataBase* CAttributeSpace::GetGDataBase() { return reader_ ? &reader_->database() : nullptr; }

int32_t CAttributeSpace::GetPermission() {
  if (!reader_ || reader_->IsRemoved()) return 0;
  return reader_->store().connection().IsReadOnly() ? kRead : kRead | kUpdate | kDelete | kInsert;
}

bool CAttributeSpace::GetIndexInfo(CIndexInfo* info) {
  return info && Guarded([&] { *info = {ReaderOf(*this).table().has_index, geodb::ListIndexes(*reader_)}; });
}

bool CAttributeSpace::att_Get(ObjectId id, CRecord* record) {
  return record && Guarded([&] { ReaderOf(*this).ReadRecord(id, *record); });
}

// The record's own structure says what is wanted. With the class fields A, B, C and a record made
// for B alone, value 0 of the record becomes the object's B.
bool CAttributeSpace::att_GetValue(ObjectId id, CRecord* record) {
  return record && Guarded([&] {
           geodb::ObjectReader& reader = ReaderOf(*this);
           const CATT_STRU* wanted = record->GetStruPtr();
           // Nothing in particular is asked for, or exactly the structure of the reader, so the
           // record can be read directly without matching names.
           if (!wanted || wanted->fields.empty() || wanted == reader.structure().get())
             return reader.ReadRecord(id, *record);

           CRecord whole;
           reader.ReadRecord(id, whole);
           // Clears what the record held from an earlier object before the wanted fields are set.
           record->SetAllNull();
           // Fields are matched by name, since their positions in the two structures may differ.
           for (int16_t i = 0; i < wanted->FieldCount(); ++i) record->Set(i, whole.Get(wanted->fields[i].name));
         });
}

bool CAttributeSpace::att_GetStru(CATT_STRU* structure) {
  return structure && Guarded([&] { *structure = *ReaderOf(*this).structure(); });
}

bool CAttributeSpace::GetBlobDat(ObjectId id, std::string_view field, CBlobData* data) {
  return data && Guarded([&] {
           CRecord record;
           ReaderOf(*this).ReadRecord(id, record);
           *data = TextOf(record.Get(geodb::RequireField(*record.GetStruPtr(), field)));
         });
}

bool CAttributeSpace::GetMediaDat(ObjectId id, std::string_view field, CMediaData* data) {
  // The qualified name bypasses virtual dispatch, so an override of GetBlobDat in a derived class
  // has no effect here.
  return CAttributeSpace::GetBlobDat(id, field, data);
}

const Feature* CAttributeSpace::ReadFeature(ObjectId id) {
  return Guarded([&] { return ReaderOf(*this).ReadFeature(id); });
}

bool CAttributeSpace::Select(geodb::Query query, CObjectSet* set) {
  return set && Guarded([&] {
           // The kind of the target set goes into the view because the query derives from it what
           // geometry family to look for.
           geodb::ObjectReader::View view{set->kind_};
           if (query.options.fields) {
             // Created even for a structure without fields, which keeps an empty choice distinct
             // from no choice.
             view.fields.emplace();
             for (const CFIELD_HEAD& head : query.options.fields->fields) view.fields->push_back(head.name);
           }
           std::unique_ptr<geodb::ObjectReader> reader = ReaderOf(*this).With(std::move(view));

           // A set answers with its own IDs, so selecting from a set finds only objects it already
           // holds. An empty set gives an empty list, not a missing one, and so finds nothing.
           query.within = Confinement();
           auto selection = std::make_unique<geodb::Selection>(RunQuery(*reader, std::move(query)));
           // Comes last: a query that fails leaves the target as it was, and a set can be the
           // target of its own select because its IDs have been taken by now.
           set->Fill(std::move(reader), std::move(selection));
         });
}

bool CAttributeSpace::att_Select(const CConditionOBJ* condition, CObjectSet* set, const SelectOptions& options) {
  geodb::Query query{.options = options};
  // Without a condition the options alone decide.
  if (!condition) return Select(query, set);

  query.clause = condition->GetAttCondition();
  // Declared out here because the query keeps a pointer to it until Select returns.
  CPolygon region;
  D_RECT rect;
  bool by_bounds = false;
  bool inside_only = false;
  if (condition->GetSpaCondition(&region, &query.mode)) {
    query.region = &region;
    // The bounds find candidates and the region then decides. A condition with a region is not
    // asked for a rectangle.
    query.bounds = region.CalRect();
  } else if (condition->GetSpaCondition(&rect, &by_bounds, &inside_only)) {
    query.bounds = rect;
    if (by_bounds) query.mode = SpatialMode::kNear;
    // Wins when both flags are set, as it is assigned last.
    if (inside_only) query.mode = SpatialMode::kInside;
  }
  return Select(query, set);
}

bool CAttributeSpace::AttSelect(std::string_view clause, CObjectSet* set, const SelectOptions& options) {
  return Select({.clause = clause, .options = options}, set);
}

bool CAttributeSpace::RectSelect(const D_RECT* rect, CObjectSet* set, SpatialMode mode, const SelectOptions& options) {
  // A null rectangle means no spatial limit, not an empty area.
  return Select({.bounds = rect ? std::optional(*rect) : std::nullopt, .mode = mode, .options = options}, set);
}

bool CAttributeSpace::RegSelect(const CPolygon& region, CObjectSet* set, SpatialMode mode,
                                const SelectOptions& options) {
  return Select({.bounds = region.CalRect(), .region = &region, .mode = mode, .options = options}, set);
}

bool CAttributeSpace::InfoSelect(std::string_view symbol_text, CObjectSet* set, const SelectOptions& options) {
  return Select({.symbol_text = symbol_text, .options = options}, set);
}

bool CAttributeSpace::subT_HasSubType() { return !SettingsOf(*this).sub_type_field.empty(); }

std::string CAttributeSpace::subT_GetSubTypeField() { return SettingsOf(*this).sub_type_field; }

int16_t CAttributeSpace::subT_GetSubTypeFieldIndex() {
  const std::string& field = SettingsOf(*this).sub_type_field;
  // A field name that is not empty can only come from the reader's settings, so there is a reader
  // to dereference here.
  return field.empty() ? int16_t{-1} : reader_->entry().table.structure->FieldIndex(field);
}

CSubTypes CAttributeSpace::subT_GetSubTypes() { return SettingsOf(*this).sub_types; }

std::string CAttributeSpace::subT_GetSubTypeName(int32_t code) {
  // An unknown code gives an empty sub-type and with it an empty name.
  return ValueOrEmpty(SettingsOf(*this).sub_types, code).name;
}

FieldValue CAttributeSpace::subT_GetDefValBySubType(int32_t code, std::string_view field) {
  // Looks up the code and then the field. A miss in either gives an empty value, so a caller
  // cannot tell an unknown code from a field without a default.
  return ValueOrEmpty(ValueOrEmpty(SettingsOf(*this).sub_types, code).defaults, std::string(field));
}

int32_t CAttributeSpace::subT_GetDmnBySubType(int32_t code, std::string_view field) {
  // 0 when the code is unknown or the sub-type sets no domain for the field.
  return ValueOrEmpty(ValueOrEmpty(SettingsOf(*this).sub_types, code).domains, std::string(field));
}

int32_t CAttributeSpace::subT_GetDefaultSubtypeCode() { return SettingsOf(*this).default_sub_type; }

// Reads attributes and geometry of one object in one call; either target may be null to skip it.
// The result is null when reading fails or the shape is of another family.
const Feature* ReadInto(CAttributeSpace& space, ObjectId id, GeomFamily family, CGeomBase* geometry, CRecord* record) {
  // The record is filled before the family is known, so it may hold the object's attributes even
  // when the result is null.
  if (record && !space.att_Get(id, record)) return nullptr;

  const Feature* feature = space.ReadFeature(id);
  if (!feature || feature->shape.get().Family() != family) return nullptr;
  return !geometry || geometry->Assign(feature->shape.get()) ? feature : nullptr;
}

}  // namespace lumbra
