/*
 * Creates, opens and closes stored classes, and finds the C++ type for a kind number. `Create`
 * adds the description to the store and passes the new ID to `Open`, which puts an `ObjectReader`
 * into `reader_`; without that reader the class counts as closed. `OpenClass` starts from a stored
 * ID instead and lets `MakeClass` choose the type.
 */
#include "platform/geodb/classes/stored_class.h"

#include "platform/geodb/classes/cad_class.h"
#include "platform/geodb/classes/network.h"
#include "platform/geodb/sets/selection.h"

namespace lumbra {
namespace {

using geodb::Guarded;

template <class... Classes>
std::unique_ptr<CStoredCls> MakeOneOf(int32_t kind) {
  // Each listed type is built once just to ask for its kind, so it needs a default constructor. A
  // kind that none of them has gives null.
  std::unique_ptr<CStoredCls> made;
  ((Classes().GetSpaceType() == kind ? void(made = std::make_unique<Classes>()) : void()), ...);
  return made;
}

}  // namespace

int32_t CStoredCls::Create(const CGDataBase* database, const ClassInfo& info, const CATT_STRU* structure) {
  CGDataBase home = database ? *database : CGDataBase();
  ClassInfo wanted = info;
  // Kind and owner given by the caller are overwritten.
  wanted.kind = kind_;
  wanted.owner = home.GetGDBServer() ? home.GetGDBServer()->GetLogin().user : "";
  if (!database) {
    home.OpenScratch();
    // A dataset ID from the caller would belong to some other database, not to the scratch one.
    wanted.dataset_id = 0;
    if (wanted.name.empty()) wanted.name = "scratch";
  }

  const int32_t id = Guarded([&] { return geodb::StoreOf(&home).Add(wanted, structure ? *structure : CATT_STRU()); });
  Close();
  return id > 0 && Open(&home, id) ? id : 0;
}

bool CStoredCls::Open(const CGDataBase* database, int32_t id) {
  // The database may be this class's own, which closing would destroy.
  auto reader = Guarded([&] {
    geodb::Store& store = geodb::StoreOf(database);
    store.Refresh();
    std::shared_ptr<geodb::Entry> entry = store.Find(id);
    if (!entry || entry->info.kind != kind_) geodb::Fail(geodb::Code::kNotFound, "类不存在：" + std::to_string(id));
    return std::make_unique<geodb::ObjectReader>(*database, std::move(entry), geodb::ObjectReader::View{});
  });
  // This runs even when the new reader is null, so a failed `Open` does not leave the former class
  // open. Being virtual, it also closes the parts or members that a derived class holds.
  Close();
  reader_ = std::move(reader);
  return reader_ != nullptr;
}

void CStoredCls::Close() { reader_.reset(); }

bool CStoredCls::HasOpened() const { return reader_ && !reader_->IsRemoved(); }

std::optional<ClassInfo> CStoredCls::GetInfo() const {
  return HasOpened() ? std::optional(reader_->entry().info) : std::nullopt;
}

int64_t CStoredCls::GetObjCount() {
  return Guarded([&] { return geodb::Selection::WholeClass(geodb::ReaderOf(*this)).Count(*reader_); });
}

std::unique_ptr<CStoredCls> MakeClass(int32_t kind) {
  return MakeOneOf<CSFeatureCls, CFeatureCls, CObjectCls, CAnnotationCls, CDynamicCls, CDressCls, CRelationCls,
                   CGeomNetCls, CRasCatalog, CRasDataSet, CMapSet, CCADCls>(kind);
}

std::unique_ptr<CStoredCls> OpenClass(const CGDataBase* database, int32_t id) {
  std::unique_ptr<CStoredCls> cls = MakeClass(database ? database->xcls_GetType(id) : 0);
  return cls && cls->Open(database, id) ? std::move(cls) : nullptr;
}

}  // namespace lumbra
