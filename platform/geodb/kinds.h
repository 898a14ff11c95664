#pragma once

#include <cstdint>
#include <string_view>

namespace lumbra {

/// Names an object within its class. IDs start at 1 and are never given twice.
using ObjectId = int64_t;

/// In place of an ID: the object that a set's cursor is on.
inline constexpr ObjectId kCurrentObject = 0;

/// What a class or a set is. The codes are stored and passed on as plain numbers; below 1 means unknown.
struct SpaceKind {
  enum : int32_t {
    kFeatureDataset = 2,
    kFeatureClass = 3,
    kObjectClass = 4,
    kAnnotationClass = 5,
    kRelationClass = 6,
    kDynamicClass = 7,
    kDressClass = 8,
    kFeatureSet = 9,
    kObjectSet = 10,
    kAnnotationSet = 11,
    kDynamicSet = 13,
    kDressSet = 14,
    kArcSet = 15,
    kNodeSet = 16,
    kPointSet = 17,
    kLineSet = 18,
    kRegionSet = 19,
    kNetwork = 22,
    kRasterCatalog = 24,
    kRasterDataset = 25,
    kSimpleFeatureClass = 30,
    kSimpleFeatureSet = 31,
    kMapSet = 36,
    kCadClass = 63,
  };
};

/// The geometry type of a simple feature class.
struct SimpleGeometry {
  enum : int16_t { kPoint = 1, kLine = 2, kRegion = 3, kMixed = 7 };
};

/// The geometry type of a feature class, and of one of its features.
struct FeatureGeometry {
  enum : int16_t { kAny = 0, kPoint = 4, kLine = 5, kRegion = 6 };
};

/// The word that stands for a kind of class in a URL, such as "sfcls"; "ds" for a dataset, empty for anything else.
std::string_view TypeWordOf(int32_t kind);
/// Ignores case; 0 for an unknown word.
int32_t KindOfTypeWord(std::string_view word);

}  // namespace lumbra
