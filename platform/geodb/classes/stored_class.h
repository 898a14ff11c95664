#pragma once

#include "platform/geodb/space.h"

namespace lumbra {

/// A class of any kind: how it is created, opened and described. `CGDataBase::xcls_Remove` removes one. An open class
/// keeps its database open.
class CStoredCls : public CAttributeSpace {
 public:
  /// Creates the class and opens it; answers its ID. Without a database it gets a scratch one, and needs no name.
  int32_t Create(const CGDataBase* database, const ClassInfo& info, const CATT_STRU* structure = nullptr);
  /// Fails, and leaves this closed, unless the ID names a class of this kind.
  bool Open(const CGDataBase* database, int32_t id);
  virtual void Close();
  /// False also once the class was removed.
  bool HasOpened() const;

  std::optional<ClassInfo> GetInfo() const;
  int32_t GetDsID() const { return GetInfo().value_or(ClassInfo{}).dataset_id; }

  int32_t GetSpaceID() override { return CAttributeSpace::GetClassID(); }
  int32_t GetSpaceType() override { return kind_; }
  int64_t GetObjCount() override;

  /// The number of the older-format file behind the class; -1 for a class of a database.
  virtual int16_t GetClassTag() const { return -1; }
  /// Writes the edits to that file. A class of a database has none left to write.
  virtual bool CommitFile() { return true; }

 protected:
  explicit CStoredCls(int32_t kind) : kind_(kind) {}

 private:
  int32_t kind_;
};

/// A kind of class of which a database keeps only the description.
template <int32_t Kind>
class DescribedCls : public CStoredCls {
 public:
  DescribedCls() : CStoredCls(Kind) {}
};

using CRelationCls = DescribedCls<SpaceKind::kRelationClass>;
using CRasCatalog = DescribedCls<SpaceKind::kRasterCatalog>;
using CRasDataSet = DescribedCls<SpaceKind::kRasterDataset>;
using CMapSet = DescribedCls<SpaceKind::kMapSet>;

/// A closed object of the class type of this kind; null for a kind that is no class.
std::unique_ptr<CStoredCls> MakeClass(int32_t kind);
/// The class with this ID, whatever its kind.
std::unique_ptr<CStoredCls> OpenClass(const CGDataBase* database, int32_t id);

}  // namespace lumbra
