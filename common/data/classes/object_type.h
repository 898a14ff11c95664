#pragma once

#include <cstdint>

namespace lumbra {

class CAttributeSpace;

/// What an object is: the number of a `GeomType`, or one of these.
struct ObjectType {
  enum : int16_t { kAnnotation = 100, kRecord = 101, kUntypedFeature = 102 };
};

/// For an object of a class, or a set, of features, simple features, annotations or records. A feature answers the
/// plainest form of its family.
bool ReadObjectType(CAttributeSpace& space, int64_t id, int16_t* type);

}  // namespace lumbra
