#include "common/data/classes/class_helpers.h"
#include "common/data/naming/data_identifier.h"
#include "platform/object/result.h"

namespace lumbra {
namespace {

/// Null unless there is a class that can be asked.
CStoredCls* StoredClassOf(CObjectSpace* object, int32_t kind) {
  return IsOpenableKind(kind) ? dynamic_cast<CStoredCls*>(Unwrapped(object)) : nullptr;
}

int32_t OwnKind(CObjectSpace* object) { return CSGetSpaceKind(Unwrapped(object)); }

bool GiveInfo(const std::optional<ClassInfo>& found, tagQelXClsInfo* info) {
  return Give(info, found.value_or(ClassInfo{})) == S_OK && found;
}

std::string UrlOf(const CQelDataIdentifier& identity) { return identity.IsExist() ? identity.url : std::string(); }

}  // namespace

int32_t CSGetXClsTypeByID(const CGDataBase* database, int32_t id) { return database ? database->xcls_GetType(id) : 0; }

std::string CSGetXClsNameByID(const CGDataBase* database, int32_t id, int32_t kind) {
  tagQelXClsInfo info;
  CSGetXClsInfo(database, id, &info, kind);
  return info.name;
}

int32_t CSGetXClsIDAndName(CObjectSpace* object, int32_t kind, std::string* name) {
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
  const bool fits = found && IsOpenableKind(found->kind) && (kind < 1 || kind == found->kind);
  return GiveInfo(fits ? found : std::nullopt, info);
}

bool CSGetXClsInfoByName(const CGDataBase* database, std::string_view name, int32_t kind, tagQelXClsInfo* info) {
  return database && kind > 0 && CSGetXClsInfo(database, database->xcls_IsExist(kind, name), info, kind);
}

bool CSGetXClsInfoByPtr(CObjectSpace* object, int32_t kind, tagQelXClsInfo* info) {
  const CStoredCls* cls = StoredClassOf(object, kind);
  return GiveInfo(cls ? cls->GetInfo() : std::nullopt, info);
}

bool CSGetXClsInfoByUrl(std::string_view url, tagQelXClsInfo* info) {
  const CQelDataUrl parts(url);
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
  return UrlOf(CQelDataIdentifier(database, id, false));
}

std::string CSGetXClsUrlByName(CGDataBase* database, std::string_view name, int32_t kind) {
  return UrlOf(CQelDataIdentifier(database, name, kind, false));
}

int32_t CSGetSetXClsID(CObjectSpace* set) {
  auto* objects =
      CastForKinds<CAttributeSpace, SpaceKind::kFeatureSet, SpaceKind::kObjectSet, SpaceKind::kAnnotationSet,
                   SpaceKind::kSimpleFeatureSet>(set, set ? set->GetSpaceType() : 0);
  return objects ? objects->GetClassID() : 0;
}

bool CSEqualGDataBase(const CGDataBase* a, const CGDataBase* b) {
  if (!a || !b) return false;
  // Scratch databases have no GUID to tell them apart.
  return a == b || (a->HasOpened() && a->store() == b->store()) ||
         (!a->GetGUID().IsNull() && a->GetGUID() == b->GetGUID());
}

bool CSEqualXClsByType(CObjectSpace* a, int32_t kind_a, CObjectSpace* b, int32_t kind_b) {
  if (!a || !b || kind_a < 1 || kind_a != kind_b) return false;
  if (a == b) return true;

  const int32_t id = CSGetXClsID(a, kind_a);
  return id > 0 && id == CSGetXClsID(b, kind_b) &&
         CSEqualGDataBase(CSGetXClsGDataBase(a, kind_a), CSGetXClsGDataBase(b, kind_b));
}

bool CSEqualXCls(CObjectSpace* a, CObjectSpace* b) {
  return a && b && CSEqualXClsByType(a, a->GetSpaceType(), b, b->GetSpaceType());
}

}  // namespace lumbra
