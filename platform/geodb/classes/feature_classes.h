#pragma once

#include "platform/geodb/classes/table_class.h"
#include "platform/geodb/readers.h"

namespace lumbra {

/// A class of points, lines or regions. Geometry must be finite, not empty, and of a family that the class holds.
class CShapeCls : public CSpatialCls {
 public:
  // Each answers the new ID. Without a record the fields get their defaults, without a symbol the default one.
  ObjectId pnt_Append(const CGeomBase& geometry, const CRecord* record, const PNTSYMBOL_INFOstruct* symbol);
  ObjectId line_Append(const CGeomBase& geometry, const CRecord* record, const LINSTYLE_INFOstruct* symbol);
  ObjectId polygon_Append(const CGeomBase& geometry, const CRecord* record, const PATTERN_INFOstruct* symbol);

  // What is null stays as it is. These, and the deletes, fail for an object of another family.
  bool pnt_Update(ObjectId id, const CGeomBase* geometry, const CRecord* record, const PNTSYMBOL_INFOstruct* symbol);
  bool line_Update(ObjectId id, const CGeomBase* geometry, const CRecord* record, const LINSTYLE_INFOstruct* symbol);
  bool polygon_Update(ObjectId id, const CGeomBase* geometry, const CRecord* record, const PATTERN_INFOstruct* symbol);

  bool pnt_Del(ObjectId id) { return Holds(id, GeomFamily::kPoint) && att_Del(id); }
  bool line_Del(ObjectId id) { return Holds(id, GeomFamily::kLine) && att_Del(id); }
  bool polygon_Del(ObjectId id) { return Holds(id, GeomFamily::kRegion) && att_Del(id); }

 protected:
  using CSpatialCls::CSpatialCls;

  bool Holds(ObjectId id, GeomFamily family);
};

/// Its geometry type is a `SimpleGeometry`; any other value at creation means mixed.
class CSFeatureCls : public ShapeReader<CShapeCls> {
 public:
  CSFeatureCls() : ShapeReader(SpaceKind::kSimpleFeatureClass) {}
};

/// Its geometry type is a `FeatureGeometry`; any other value at creation means any.
class CFeatureCls : public ShapeReader<CShapeCls> {
 public:
  CFeatureCls() : ShapeReader(SpaceKind::kFeatureClass) {}

  /// Changes a feature whatever the family of its shape, which a geometry of another family changes too. A symbol must
  /// be of the family of the shape that the feature then has, since another family's would not be read back. What is
  /// null stays as it is.
  template <class Symbol>
  bool f_Update0(ObjectId id, const CGeomBase* geometry, const CRecord* record, const Symbol* symbol);
};

/// Things that move, with geometry of any family.
class CDynamicCls : public ShapeReader<CShapeCls> {
 public:
  CDynamicCls() : ShapeReader(SpaceKind::kDynamicClass) {}
};

/// The decorations of a drawing, with geometry of any family.
class CDressCls : public ShapeReader<CShapeCls> {
 public:
  CDressCls() : ShapeReader(SpaceKind::kDressClass) {}
};

/// Texts on the map. Selects go by the outline of the text at the class's scale, the size at which it is drawn.
class CAnnotationCls : public AnnotationReader<CSpatialCls> {
 public:
  CAnnotationCls() : AnnotationReader(SpaceKind::kAnnotationClass) {}

  /// Also redraws the outline of every text, in one transaction.
  bool UpdateScaleXY(double x, double y) override;
  /// Draws the outline of every text anew at the class's scale, for a scale that came from elsewhere.
  bool UpdateOutlines();

  ObjectId Append(D_DOT position, const CAnnDat& data, ObjectId feature_id = 0, const CRecord* record = nullptr);
  /// What is null stays as it is.
  bool Update(ObjectId id, const D_DOT* position, const CAnnDat* data, const CRecord* record);
  bool UpdateDat(ObjectId id, const CAnnDat& data) { return Update(id, nullptr, &data, nullptr); }
  bool UpdateTxt(ObjectId id, std::string_view text);

 private:
  Feature Annotation(D_DOT position, const CAnnDat& data, ObjectId annotated_id) const;
};

}  // namespace lumbra
