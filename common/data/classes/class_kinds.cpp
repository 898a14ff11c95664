/*
 * Sorts kinds into nested groups, table kinds within class kinds within openable kinds, and tells
 * or unwraps the wrappers around a class. A kind added to kTableKinds thereby becomes a class kind
 * and openable as well.
 */
#include "common/data/classes/class_kinds.h"

#include <algorithm>

#include "common/data/classes/data_class.h"
#include "common/data/sets/data_set.h"

namespace lumbra {

bool IsOpenableKind(int32_t kind) {
  return CSIsClsKind(kind) || kind == SpaceKind::kNetwork || kind == SpaceKind::kRasterCatalog ||
         kind == SpaceKind::kRasterDataset || kind == SpaceKind::kMapSet;
}

bool IsTableKind(int32_t kind) { return std::ranges::count(kTableKinds, kind) > 0; }

bool CSIsClsKind(int32_t kind) {
  return IsTableKind(kind) || kind == SpaceKind::kRelationClass || kind == kDataClassKind;
}

int32_t CSGetSpaceKind(CObjectSpace* object) {
  // The wrappers are tried first, because GetSpaceType answers for what they wrap.
  if (CSCastToDataCls(object)) return kDataClassKind;
  if (CSCastToDataSet(object)) return kDataSetKind;
  return object ? object->GetSpaceType() : 0;
}

CObjectSpace* Unwrapped(CObjectSpace* object) {
  const CQelDataCls* wrapper = CSCastToDataCls(object);
  return wrapper ? wrapper->GetInnerCls() : object;
}

}  // namespace lumbra
