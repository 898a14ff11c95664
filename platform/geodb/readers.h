#pragma once

#include "platform/geodb/space.h"

// The readers that a class shares with its sets. Every out-pointer may be null.

namespace lumbra {

/// Copies the object's geometry, in the form of `geometry`, and its record. Null when the object is missing, of another
/// family, or in several parts where the form holds one.
const Feature* ReadInto(CAttributeSpace& space, ObjectId id, GeomFamily family, CGeomBase* geometry, CRecord* record);

template <class Space>
class BoundsReader : public Space {
 public:
  using Space::Space;

  bool GetRect(ObjectId id, D_RECT* rect) {
    const Feature* feature = this->ReadFeature(id);
    if (feature && rect) *rect = feature->shape.get().CalRect();
    return feature != nullptr;
  }

 protected:
  template <class Symbol>
  bool ReadWithSymbol(ObjectId id, GeomFamily family, CGeomBase* geometry, CRecord* record, Symbol Feature::*member,
                      Symbol* symbol) {
    const Feature* feature = ReadInto(*this, id, family, geometry, record);
    if (feature && symbol) *symbol = feature->*member;
    return feature != nullptr;
  }
};

/// Points, lines and regions with their symbols: the objects of feature classes, simple or not.
template <class Space>
class ShapeReader : public BoundsReader<Space> {
 public:
  using BoundsReader<Space>::BoundsReader;

  bool pnt_Get(ObjectId id, CGeomBase* geometry, CRecord* record, PNTSYMBOL_INFOstruct* symbol) {
    return this->ReadWithSymbol(id, GeomFamily::kPoint, geometry, record, &Feature::point, symbol);
  }
  bool line_Get(ObjectId id, CGeomBase* geometry, CRecord* record, LINSTYLE_INFOstruct* symbol) {
    return this->ReadWithSymbol(id, GeomFamily::kLine, geometry, record, &Feature::line, symbol);
  }
  bool polygon_Get(ObjectId id, CGeomBase* geometry, CRecord* record, PATTERN_INFOstruct* symbol) {
    return this->ReadWithSymbol(id, GeomFamily::kRegion, geometry, record, &Feature::region, symbol);
  }
};

template <class Space>
class AnnotationReader : public BoundsReader<Space> {
 public:
  using BoundsReader<Space>::BoundsReader;

  bool Get(ObjectId id, D_DOT* position, D_RECT* rect, ObjectId* feature_id, CAnnDat* data, CRecord* record) {
    const Feature* feature = ReadInto(*this, id, GeomFamily::kRegion, nullptr, record);
    if (!feature) return false;

    if (position) *position = feature->position;
    if (rect) *rect = feature->shape.get().CalRect();
    if (feature_id) *feature_id = feature->annotated_id;
    if (data) *data = feature->annotation;
    return true;
  }
  bool GetDat(ObjectId id, CAnnDat* data) { return Get(id, nullptr, nullptr, nullptr, data, nullptr); }
};

}  // namespace lumbra
