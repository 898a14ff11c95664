/*
 * Answers what a class is called, which ID, kind, dataset, database and URL it has, and whether
 * two objects are the same class. A question can start from an opened object, an ID, a name or a
 * URL. Those about an object go through StoredClassOf, which looks inside a data class and refuses
 * kinds that cannot be opened; those for a whole record end in GiveInfo, which blanks the fields
 * that the kind does not describe. The ByPtr forms take the kind from the object itself and pass
 * it to the form that asks for one.
 */
#include "common/data/classes/class_helpers.h"
#include "common/data/naming/data_identifier.h"
#include "platform/object/result.h"

namespace lumbra {
namespace {

/// Null unless there is a class that can be asked.
CStoredCls* StoredClassOf(CObjectSpace* object, int32_t kind) {
  return IsOpenableKind(kind) ? dynamic_cast<CStoredCls*>(Unwrapped(object)) : nullptr;
}

// Looks inside the wrapper first, so a data class around a feature class gives the feature class's
// kind and not kDataClassKind. Null gives 0, which StoredClassOf then refuses.
int32_t OwnKind(CObjectSpace* object) { return CSGetSpaceKind(Unwrapped(object)); }

/// The fields that a class of one kind describes itself by. Kind, ID, name and owner belong to every kind.
struct FilledFields {
  bool geometry_type, dataset, srs, feature_value, alias_and_model, extension, times, guid;
};

// The values stand in the order of the members of FilledFields, so a member added there shifts
// every row here. `from_object` matters to networks alone: their GUID is given when an opened
// object is asked, but not when the database is.
FilledFields FieldsOfKind(int32_t kind, bool from_object) {
  switch (kind) {
    case SpaceKind::kFeatureClass:
    case SpaceKind::kSimpleFeatureClass:
      return {true, true, true, true, true, true, true, true};
    case SpaceKind::kObjectClass:
      return {false, true, false, false, true, true, true, true};
    case SpaceKind::kAnnotationClass:
      return {true, true, true, false, true, true, true, true};
    case SpaceKind::kRelationClass:
      return {false, true, false, false, false, false, false, true};
    case SpaceKind::kDynamicClass:
      return {false, true, true, false, true, false, true, true};
    case SpaceKind::kDressClass:
      return {false, true, true, false, true, true, true, true};
    case SpaceKind::kNetwork:
      return {false, true, false, false, false, false, false, from_object};
    case SpaceKind::kRasterCatalog:
      return {false, false, true, false, false, false, true, false};
    case SpaceKind::kRasterDataset:
      return {false, true, true, false, true, false, true, true};
    case SpaceKind::kMapSet:
      return {false, false, true, false, false, false, false, false};
    default:
      // A kind without a row of its own keeps everything.
      return {true, true, true, true, true, true, true, true};
  }
}

/// Leaves zero what the kind does not describe, as every reader of the record expects.
ClassInfo KeptForKind(ClassInfo info, bool from_object) {
  // Goes by the kind in the record, not by the one the caller asked for. A relation class, for
  // example, keeps its dataset and GUID and loses its geometry type, alias and times.
  const FilledFields kept = FieldsOfKind(info.kind, from_object);
  if (!kept.geometry_type) info.geometry_type = 0;
  if (!kept.dataset) info.dataset_id = 0;
  if (!kept.srs) info.srs_id = 0;
  if (!kept.feature_value) info.feature_value = 0;
  if (!kept.alias_and_model) info.alias.clear(), info.model_name.clear();
  if (!kept.extension) info.extension_name.clear();
  if (!kept.times) info.created = {}, info.restructured = {};
  if (!kept.guid) info.guid = {};
  return info;
}

bool GiveInfo(const std::optional<ClassInfo>& found, bool from_object, tagQelXClsInfo* info) {
  // An empty record is handed over even when nothing was found. Callers that ignore the result
  // therefore read 0 or an empty text and nothing left from before.
  return Give(info, found ? KeptForKind(*found, from_object) : ClassInfo{}) == S_OK && found;
}

/// The kind whose calls answer for a class of this one: a feature class's also answer for a simple feature class.
int32_t CallingKind(int32_t kind) { return kind == SpaceKind::kSimpleFeatureClass ? SpaceKind::kFeatureClass : kind; }

std::string UrlOf(const CQelDataIdentifier& identity) { return identity.IsExist() ? identity.url : std::string(); }

}  // namespace

int32_t CSGetXClsTypeByID(const CGDataBase* database, int32_t id) { return database ? database->xcls_GetType(id) : 0; }

std::string CSGetXClsNameByID(const CGDataBase* database, int32_t id, int32_t kind) {
  tagQelXClsInfo info;
  // The result can be ignored: a failed lookup fills in an empty record, and so an empty name.
  CSGetXClsInfo(database, id, &info, kind);
  return info.name;
}

int32_t CSGetXClsIDAndName(CObjectSpace* object, int32_t kind, std::string* name) {
  // On failure `name` is left as it was, so CSGetXClsNameByType starts from an empty text of its
  // own.
  CStoredCls* cls = StoredClassOf(object, kind);
  if (!cls) return 0;

  if (name) *name = cls->GetSpaceName();
  return cls->GetSpaceID();
}

int32_t CSGetXClsID(CObjectSpace* object, int32_t kind) { return CSGetXClsIDAndName(object, kind, nullptr); }

int32_t CSGetXClsIDByPtr(CObjectSpace* object) { return CSGetXClsID(object, OwnKind(object)); }

std::string CSGetXClsNameByType(CObjectSpace* object, int32_t kind) {
  std::string name;
  CSGetXClsIDAndName(object, kind, &name);
  return name;
}

std::string CSGetXClsNameByPtr(CObjectSpace* object) { return CSGetXClsNameByType(object, OwnKind(object)); }

CGDataBase* CSGetXClsGDataBase(CObjectSpace* object, int32_t kind) {
  CStoredCls* cls = StoredClassOf(object, kind);
  return cls ? cls->GetGDataBase() : nullptr;
}

CGDataBase* CSGetXClsGDataBaseByPtr(CObjectSpace* object) { return CSGetXClsGDataBase(object, OwnKind(object)); }

bool CSGetXClsInfo(const CGDataBase* database, int32_t id, tagQelXClsInfo* info, int32_t kind) {
  const std::optional<ClassInfo> found = database ? database->xcls_GetInfo(id) : std::nullopt;
  // A kind below 1 accepts whatever is found. Otherwise the kinds have to agree, with feature and
  // simple feature classes taken as one: asking for a feature class by the ID of a simple one
  // succeeds, asking for an object class does not.
  const bool fits = found && IsOpenableKind(found->kind) && (kind < 1 || CallingKind(kind) == CallingKind(found->kind));
  return GiveInfo(fits ? found : std::nullopt, false, info);
}

bool CSGetXClsInfoByName(const CGDataBase* database, std::string_view name, int32_t kind, tagQelXClsInfo* info) {
  // With a null database or a kind below 1 this stops before `info` is touched, unlike
  // CSGetXClsInfo, which always hands over a record.
  return database && kind > 0 && CSGetXClsInfo(database, database->xcls_IsExist(kind, name), info, kind);
}

bool CSGetXClsInfoByPtr(CObjectSpace* object, int32_t kind, tagQelXClsInfo* info) {
  const CStoredCls* cls = StoredClassOf(object, kind);
  return GiveInfo(cls ? cls->GetInfo() : std::nullopt, true, info);
}

bool CSGetXClsInfoByUrl(std::string_view url, tagQelXClsInfo* info) {
  const CQelDataUrl parts(url);
  // Only the database part of the URL is identified here. The class is then looked up in that
  // database by name and kind, so it need not be opened to be described.
  const CQelDataIdentifier identity(parts.FormatGDataBase(false), true);
  return CSGetXClsInfoByName(identity.database_object, parts.class_name, parts.GetXClsType(), info);
}

int32_t CSGetXClsDsID(CObjectSpace* object, int32_t kind) {
  const CStoredCls* cls = StoredClassOf(object, kind);
  return cls ? cls->GetDsID() : 0;
}

int32_t CSGetXClsDsIDByPtr(CObjectSpace* object) { return CSGetXClsDsID(object, OwnKind(object)); }

int32_t CSGetXClsDsIDByID(const CGDataBase* database, int32_t id, int32_t kind) {
  if (kind == SpaceKind::kFeatureDataset) return id;

  tagQelXClsInfo info;
  CSGetXClsInfo(database, id, &info, kind);
  return info.dataset_id;
}

int32_t CSGetXClsDsIDByName(const CGDataBase* database, std::string_view name, int32_t kind) {
  tagQelXClsInfo info;
  CSGetXClsInfoByName(database, name, kind, &info);
  return info.dataset_id;
}

int32_t CSGetXClsDsIDByUrl(std::string_view url) {
  tagQelXClsInfo info;
  CSGetXClsInfoByUrl(url, &info);
  return info.dataset_id;
}

std::string CSGetXClsUrlByPtr(CObjectSpace* object) { return UrlOf(CQelDataIdentifier(object)); }

std::string CSGetXClsUrlByType(CObjectSpace* object, int32_t kind) { return UrlOf(CQelDataIdentifier(object, kind)); }

std::string CSGetXClsUrlByID(CGDataBase* database, int32_t id) {
  // An ID that names no class is identified as its database, whose URL is no answer to the question.
  const CQelDataIdentifier identity(database, id, false);
  return identity.flags & CQelDataIdentifier::kClassFound ? UrlOf(identity) : std::string();
}

std::string CSGetXClsUrlByName(CGDataBase* database, std::string_view name, int32_t kind) {
  return UrlOf(CQelDataIdentifier(database, name, kind, false));
}

int32_t CSGetSetXClsID(CObjectSpace* set) {
  // A null set is passed on with kind 0, which is none of the listed kinds, and so ends as 0.
  auto* objects =
      CastForKinds<CAttributeSpace, SpaceKind::kFeatureSet, SpaceKind::kObjectSet, SpaceKind::kAnnotationSet,
                   SpaceKind::kSimpleFeatureSet>(set, set ? set->GetSpaceType() : 0);
  return objects ? objects->GetClassID() : 0;
}

bool CSEqualGDataBase(const CGDataBase* a, const CGDataBase* b) {
  // Beyond being one object, two databases are equal when `a` is open and both share a store, or
  // when they have the same GUID. A null GUID never counts as a match, or all databases without
  // one would be equal.
  if (!a || !b) return false;
  // Scratch databases have no GUID to tell them apart.
  return a == b || (a->HasOpened() && a->store() == b->store()) ||
         (!a->GetGUID().IsNull() && a->GetGUID() == b->GetGUID());
}

bool CSEqualXClsByType(CObjectSpace* a, int32_t kind_a, CObjectSpace* b, int32_t kind_b) {
  // The kinds have to be the same to the letter: unlike in CSGetXClsInfo, a feature class and a
  // simple feature class differ.
  if (!a || !b || kind_a < 1 || kind_a != kind_b) return false;
  if (a == b) return true;

  const int32_t id = CSGetXClsID(a, kind_a);
  // An ID is unique only within its database: class 7 of one is not class 7 of another. Requiring
  // more than 0 keeps two failed lookups, both 0, from passing as equal.
  return id > 0 && id == CSGetXClsID(b, kind_b) &&
         CSEqualGDataBase(CSGetXClsGDataBase(a, kind_a), CSGetXClsGDataBase(b, kind_b));
}

bool CSEqualXCls(CObjectSpace* a, CObjectSpace* b) {
  // Uses GetSpaceType and not CSGetSpaceKind, so a data class can equal the very class that it
  // wraps.
  return a && b && CSEqualXClsByType(a, a->GetSpaceType(), b, b->GetSpaceType());
}

}  // namespace lumbra
