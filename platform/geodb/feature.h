#pragma once

#include "platform/geodb/kinds.h"
#include "platform/geometry/annotation.h"

namespace lumbra {

/// All that is needed to draw one object. Of the three symbols, only that of the shape's family counts.
struct Feature {
  ObjectId id = 0;
  Shape shape;  ///< For an annotation, the outline of its text.
  PNTSYMBOL_INFOstruct point;
  LINSTYLE_INFOstruct line;
  PATTERN_INFOstruct region;

  bool is_annotation = false;
  D_DOT position;
  CAnnDat annotation;
  ObjectId annotated_id = 0;  ///< The feature that the annotation speaks of, or 0.
};

/// The `FeatureGeometry` of a family of shapes.
constexpr int16_t FeatureGeometryOf(GeomFamily family) {
  if (family == GeomFamily::kPoint) return FeatureGeometry::kPoint;
  return family == GeomFamily::kLine ? FeatureGeometry::kLine : FeatureGeometry::kRegion;
}

// The symbols of objects that have none of their own: a small dot, a black line of one pixel, a pale fill.
inline constexpr PNTSYMBOL_INFOstruct kDefaultPointSymbol{.outclr0 = 1};
inline constexpr LINSTYLE_INFOstruct kDefaultLineStyle{.outclr0 = 1, .xscale = 1, .yscale = 1};
inline constexpr PATTERN_INFOstruct kDefaultPattern{.fillclr = 16};

}  // namespace lumbra
