#pragma once

#include "platform/geodb/readers.h"
#include "platform/geodb/sets/object_set.h"

namespace lumbra {

class CSFeatureSet : public ShapeReader<CObjectSet> {
 public:
  CSFeatureSet() : ShapeReader(SpaceKind::kSimpleFeatureSet) {}
};

class CFeatureSet : public ShapeReader<CObjectSet> {
 public:
  CFeatureSet() : ShapeReader(SpaceKind::kFeatureSet) {}
};

class CAnnotationSet : public AnnotationReader<CObjectSet> {
 public:
  CAnnotationSet() : AnnotationReader(SpaceKind::kAnnotationSet) {}
};

class CDynamicSet : public BoundsReader<CObjectSet> {
 public:
  CDynamicSet() : BoundsReader(SpaceKind::kDynamicSet) {}
};

class CDressSet : public BoundsReader<CObjectSet> {
 public:
  CDressSet() : BoundsReader(SpaceKind::kDressSet) {}
};

/// Elements of a feature class, under the IDs of their features.
template <int32_t Kind>
class ElementSet : public CObjectSet {
 public:
  ElementSet() : CObjectSet(Kind) {}
};

using CGeomPntSet = ElementSet<SpaceKind::kPointSet>;
using CGeomLinSet = ElementSet<SpaceKind::kLineSet>;
using CGeomRegSet = ElementSet<SpaceKind::kRegionSet>;
/// Lines and the boundaries of regions; both read as lines.
using CArcSet = ElementSet<SpaceKind::kArcSet>;
/// The ends of arcs, which read as points.
using CDotSet = ElementSet<SpaceKind::kNodeSet>;

/// An empty set for objects of a class of this kind; null for a kind without objects.
std::unique_ptr<CObjectSet> MakeSetFor(int32_t class_kind);

}  // namespace lumbra
