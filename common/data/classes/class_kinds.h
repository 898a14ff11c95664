#pragma once

#include <cstdint>
#include <memory>

#include "platform/geodb/classes/network.h"

// An opened class of any kind travels as a `CObjectSpace` together with its kind: a `SpaceKind`, or that of a wrapper.

namespace lumbra {

inline constexpr int32_t kDataClassKind = 1000;  ///< A `CQelDataCls`.
inline constexpr int32_t kDataSetKind = 1001;    ///< A `CQelDataSet`.

/// An opened class and the duty to close it.
using XClsPtr = std::unique_ptr<CObjectSpace>;

/// Whether classes of the kind can be opened as objects. A feature dataset cannot.
bool IsOpenableKind(int32_t kind);
/// The kinds of class that hold objects, so that a data class can stand for them.
inline constexpr int32_t kTableKinds[] = {SpaceKind::kFeatureClass,    SpaceKind::kObjectClass,
                                          SpaceKind::kAnnotationClass, SpaceKind::kDynamicClass,
                                          SpaceKind::kDressClass,      SpaceKind::kSimpleFeatureClass};
bool IsTableKind(int32_t kind);
/// Those, relation classes and data classes.
bool CSIsClsKind(int32_t kind);

/// Tells the wrappers from what they wrap, as `GetSpaceType` does not. 0 for null.
int32_t CSGetSpaceKind(CObjectSpace* object);
/// The class inside a data class, which may be none; any other object as it is.
CObjectSpace* Unwrapped(CObjectSpace* object);

/// The object as a `T`; null unless `kind` is one of `Kinds`.
template <class T, int32_t... Kinds>
T* CastForKinds(CObjectSpace* object, int32_t kind) {
  return ((kind == Kinds) || ...) ? dynamic_cast<T*>(object) : nullptr;
}

template <class T, int32_t... Further>
inline constexpr auto& kCastForAttributeKinds =
    CastForKinds<T, SpaceKind::kFeatureClass, SpaceKind::kObjectClass, SpaceKind::kAnnotationClass,
                 SpaceKind::kSimpleFeatureClass, Further...>;

// Each is called with an object and its kind.
inline constexpr auto& CSCastToObjectSpace = kCastForAttributeKinds<CObjectSpace, SpaceKind::kNetwork>;
inline constexpr auto& CSCastToAttributeSpace = kCastForAttributeKinds<CAttributeSpace>;
inline constexpr auto& CSCastToAttributeWrite = kCastForAttributeKinds<CAttributeWrite>;
inline constexpr auto& CSCastToFeatureCls = CastForKinds<CFeatureCls, SpaceKind::kFeatureClass>;
inline constexpr auto& CSCastToObjectCls = CastForKinds<CObjectCls, SpaceKind::kObjectClass>;
inline constexpr auto& CSCastToAnnotationCls = CastForKinds<CAnnotationCls, SpaceKind::kAnnotationClass>;
inline constexpr auto& CSCastToRelationCls = CastForKinds<CRelationCls, SpaceKind::kRelationClass>;
inline constexpr auto& CSCastToDynamicCls = CastForKinds<CDynamicCls, SpaceKind::kDynamicClass>;
inline constexpr auto& CSCastToDressCls = CastForKinds<CDressCls, SpaceKind::kDressClass>;
inline constexpr auto& CSCastToGeomNetCls = CastForKinds<CGeomNetCls, SpaceKind::kNetwork>;
inline constexpr auto& CSCastToRasCatalog = CastForKinds<CRasCatalog, SpaceKind::kRasterCatalog>;
inline constexpr auto& CSCastToRasDataSet = CastForKinds<CRasDataSet, SpaceKind::kRasterDataset>;
inline constexpr auto& CSCastToSFeatureCls = CastForKinds<CSFeatureCls, SpaceKind::kSimpleFeatureClass>;
inline constexpr auto& CSCastToMapSet = CastForKinds<CMapSet, SpaceKind::kMapSet>;

}  // namespace lumbra
