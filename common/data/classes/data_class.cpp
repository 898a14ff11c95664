/*
 * Opens, creates, borrows and removes a class that holds objects, and answers questions about it.
 * Creating and opening meet in Own, which takes over a stored class and attaches its interfaces,
 * while Attach borrows one and leaves owned_ null. Queries go to table(), or to AsMapCls where
 * they need a spatial class. Transform works on a selected set of all objects inside a
 * transaction.
 */
#include "common/data/classes/data_class.h"

#include "common/data/fields/system_field.h"
#include "common/data/sets/data_set.h"
#include "platform/geodb/servers/url.h"
#include "platform/object/result.h"

namespace lumbra {
namespace {

CATT_STRU PlaceholderStructure() {
  constexpr uint16_t kPlaceholderFlags = 8;
  CATT_STRU structure;
  CSAddSystemField(&structure, "NONESENCE", FieldType::kBool, {}, 0, 0, kPlaceholderFlags, true);
  return structure;
}

}  // namespace

bool CQelDataCls::Attach(CObjectSpace* cls) {
  // Null is refused before Close, so the earlier class stays attached; a class of an unfit type or
  // kind is refused only after it has gone.
  if (!cls) return false;

  auto* inner = dynamic_cast<CTableCls*>(Unwrapped(cls));
  // The class already attached stays as it is, because Close would destroy it if it is owned.
  if (inner && inner == GetInnerCls()) return true;

  Close();
  return inner && IsTableKind(inner->GetSpaceType()) && AttachInterfaces(inner);
}

std::unique_ptr<CTableCls> CQelDataCls::Detach() {
  // The interfaces must let go first: when Close discards the returned pointer, an owned class is
  // destroyed.
  DetachInterfaces();
  return std::move(owned_);
}

int32_t CQelDataCls::CreateByInfo(const tagQelXClsInfo& info, const CGDataBase* database, const CATT_STRU* attributes) {
  std::unique_ptr<CStoredCls> cls = IsTableKind(info.kind) ? MakeClass(info.kind) : nullptr;
  // Declared at this level because attributes may point to it until Create returns.
  const CATT_STRU placeholder = PlaceholderStructure();
  if (!attributes && info.kind == SpaceKind::kObjectClass) attributes = &placeholder;

  const int32_t id = cls ? cls->Create(database, info, attributes) : 0;
  // An ID of 0 or less counts as a failure. Own then receives null, which closes the earlier class
  // all the same.
  return Own(id > 0 ? std::move(cls) : nullptr) ? id : 0;
}

int32_t CQelDataCls::Create(int32_t kind, const CGDataBase* database, int32_t geometry, std::string_view name,
                            int32_t dataset_id, const CATT_STRU* attributes, const ClassDescription& description) {
  // For example, -1 becomes kMixed for a simple feature class and 0 for any other kind, while
  // values from 0 up pass unchanged.
  if (geometry < 0) geometry = kind == SpaceKind::kSimpleFeatureClass ? SimpleGeometry::kMixed : 0;

  const tagQelXClsInfo info{.name = std::string(name),
                            .geometry_type = static_cast<int16_t>(geometry),
                            .dataset_id = dataset_id,
                            .srs_id = description.srs_id,
                            .feature_value = description.feature_value,
                            .alias = description.alias,
                            .model_name = description.model_name,
                            .extension_name = description.extension_name,
                            .kind = kind};
  return CreateByInfo(info, database, attributes);
}

bool CQelDataCls::Open(const CGDataBase* database, int32_t id) {
  // A class of an unfit kind reaches Own as null, so a refused open also closes the earlier class.
  return Own(IsTableKind(CSGetXClsTypeByID(database, id)) ? OpenClass(database, id) : nullptr);
}

bool CQelDataCls::Open(CObjectSpace* other) { return other && Open(other->GetGDataBase(), other->GetSpaceID()); }

bool CQelDataCls::OpenByName(const CGDataBase* database, int32_t kind, std::string_view name) {
  const int32_t id = database ? database->xcls_IsExist(kind, name) : 0;
  return id > 0 && Open(database, id);
}

/// The earlier class goes only now, because the new one may have been opened through its database.
bool CQelDataCls::Own(std::unique_ptr<CStoredCls> cls) {
  Close();
  // The downcast is unchecked, so callers must pass null or a class that really is a CTableCls.
  owned_.reset(static_cast<CTableCls*>(cls.release()));
  return AttachInterfaces(owned_.get());
}

void CQelDataCls::Remove(bool from_database) {
  if (!owned_) return;

  // The database and the ID are read from the class itself, so the removal has to come before
  // Close.
  if (from_database) RemoveClassByID(GetGDataBase(), GetSpaceID());
  Close();
}

bool CQelDataCls::Clear() { return kind() != SpaceKind::kDynamicClass && table().Clear(); }

bool CQelDataCls::RemoveClassByID(CGDataBase* database, int32_t id) {
  return CSIsClsKind(CSGetXClsTypeByID(database, id)) && database->xcls_Remove(id);
}

bool CQelDataCls::RemoveClass(CGDataBase* database, int32_t kind, std::string_view name) {
  return database && RemoveClassByID(database, database->xcls_IsExist(kind, name));
}

bool CQelDataCls::RemoveClassesByUrl(std::string_view url) {
  tagGDBPathInfo path;
  CGDataBase database;
  // A URL that cannot be parsed or a database that cannot be opened ends the call before anything
  // is removed.
  if (!CURL2GDBObj::URL2GDBPath(url, &path) || !OpenPathDatabase(path, &database)) return false;

  bool all_gone = true;
  for (const tagGDBPathInfo::Item& item : path.classes) {
    const int32_t id = database.xcls_IsExist(item.kind, item.name);
    if (id > 0 && !RemoveClassByID(&database, id)) all_gone = false;
  }
  return all_gone;
}

CSpatialCls* CQelDataCls::AsMapCls() const {
  return CastForKinds<CSpatialCls, SpaceKind::kFeatureClass, SpaceKind::kAnnotationClass,
                      SpaceKind::kSimpleFeatureClass>(GetInnerCls(), kind());
}

bool CQelDataCls::GetClsID(int32_t* id) const { return IsOpened() && Give(id, table().GetSpaceID()) == S_OK; }

int16_t CQelDataCls::GetClassGeom() const {
  const CSpatialCls* cls = AsMapCls();
  return cls ? cls->GetGeomType() : -1;
}

bool CQelDataCls::GetInfo(tagQelXClsInfo* info) const {
  return IsOpened() && CSGetXClsInfoByPtr(GetInnerCls(), kind(), info);
}

bool CQelDataCls::GetRange(D_RECT* rect) const {
  // These failures leave the caller's rectangle untouched. Past them it is reset, so a class
  // without a range answers false with a reset rectangle.
  if (!rect || !IsOpened()) return false;

  *rect = {};
  CSpatialCls* cls = AsMapCls();
  return cls && cls->GetRange(rect);
}

bool CQelDataCls::GetScaleXY(double* x, double* y) const {
  const CSpatialCls* cls = AsMapCls();
  // Either output may be null, but not both.
  if (!cls || (!x && !y)) return false;

  cls->GetScaleXY(x, y);
  return true;
}

ObjectId CQelDataCls::GetFreeObjID() const { return kind() == SpaceKind::kDynamicClass ? 0 : table().GetFreeObjID(); }

bool CQelDataCls::att_GetFldSpcVal(std::string_view field, CTableCls::Statistic statistic, double* value,
                                   std::string_view clause) const {
  if (!AsFeatureCls() && !AsObjectCls() && !AsSFeatureCls()) return false;

  const std::optional<double> found = table().att_GetFldSpcVal(field, statistic, clause);
  return found && Give(value, *found) == S_OK;
}

bool CQelDataCls::Select(CQelDataSet* set, const CQelQueryCondition* condition, int16_t cursor_type) {
  return set && set->Select(this, condition, cursor_type);
}

bool CQelDataCls::Transform(const CTRAN_PAR* par, bool with_info) {
  CQelDataSet all;
  if (!Select(&all, nullptr, kWalkOnceCursor)) return false;

  // The objects and the class's range change together, or neither does.
  Transaction transaction(GetGDataBase());
  const bool transformed = all.Transform(par, with_info);
  if (CSpatialCls* cls = AsMapCls()) cls->RecalculateRange();
  // Commit stands first so that it runs whatever Transform answered; the result is true only when
  // both succeeded.
  return transaction.Commit() && transformed;
}

}  // namespace lumbra
