/*
 * Answers the type number of one object by the kind of its space, reading the object only where
 * features are stored. A simple feature reports its exact geometry type, a feature just its
 * family's plainest one, and annotations and records get a fixed number without a look at the ID.
 */
#include "common/data/classes/object_type.h"

#include "platform/geodb/space.h"

namespace lumbra {
namespace {

GeomType PlainestForm(GeomFamily family) {
  if (family == GeomFamily::kPoint) return GeomType::kPoints;
  // A family other than point or line ends as a polygon.
  return family == GeomFamily::kLine ? GeomType::kAnyLine : GeomType::kPolygon;
}

std::optional<int16_t> TypeOf(CAttributeSpace& space, ObjectId id) {
  switch (space.GetSpaceType()) {
    case SpaceKind::kSimpleFeatureClass:
    case SpaceKind::kSimpleFeatureSet:
      if (const Feature* feature = space.ReadFeature(id)) return static_cast<int16_t>(feature->shape.get().Type());
      return std::nullopt;
    case SpaceKind::kFeatureClass:
    case SpaceKind::kFeatureSet:
      if (const Feature* feature = space.ReadFeature(id)) {
        return static_cast<int16_t>(PlainestForm(feature->shape.get().Family()));
      }
      // A feature without readable geometry still answers 102 if its record can be read.
      if (CRecord record; space.att_Get(id, &record)) return ObjectType::kUntypedFeature;
      return std::nullopt;
    case SpaceKind::kAnnotationClass:
    case SpaceKind::kAnnotationSet:
      return ObjectType::kAnnotation;
    case SpaceKind::kObjectClass:
    case SpaceKind::kObjectSet:
      return ObjectType::kRecord;
    default:
      return std::nullopt;
  }
}

}  // namespace

bool ReadObjectType(CAttributeSpace& space, int64_t id, int16_t* type) {
  // A null type skips the lookup, and on failure the caller's value stays untouched.
  const std::optional<int16_t> found = type ? TypeOf(space, id) : std::nullopt;
  if (found) *type = *found;
  return found.has_value();
}

}  // namespace lumbra
