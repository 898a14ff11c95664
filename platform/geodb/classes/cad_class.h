#pragma once

#include <functional>

#include "platform/geodb/classes/feature_classes.h"
#include "platform/geodb/sets/sets.h"

namespace lumbra {

/// The parts of a CAD class, in the order in which they are drawn.
enum class CadPart { kDress, kFeatures, kAnnotations };
inline constexpr CadPart kCadParts[] = {CadPart::kDress, CadPart::kFeatures, CadPart::kAnnotations};

/// Objects of a CAD class, as one set for each part. Only those have cursors.
class CCADSet : public CObjectSet {
 public:
  CObjectSet& GetPart(CadPart part);
  int64_t GetObjCount() override;

 private:
  CDressSet dress_;
  CSFeatureSet features_;
  CAnnotationSet annotations_;
};

/// A drawing: decorations, simple features of any geometry, and texts. Each part is a class of the same database, which
/// is created with the drawing's fields and removed with the drawing.
class CCADCls : public CStoredCls {
 public:
  /// Fills a set from a class, as any of the selects does.
  using PartSelect = std::function<bool(CAttributeSpace& part, CObjectSet* set)>;

  CCADCls() : CStoredCls(SpaceKind::kCadClass) {}
  void Close() override;
  int64_t GetObjCount() override;

  // The parts live as long as this object. Null while it is closed, and for a part that was removed by itself.
  CDressCls* GetDressCls() { return Opened(dress_); }
  CSFeatureCls* GetSFeatureCls() { return Opened(features_); }
  CAnnotationCls* GetAnnotationCls() { return Opened(annotations_); }
  CSpatialCls* GetPart(CadPart part);

  /// Holds the objects of all parts. False when there are none.
  bool GetClsRange(D_RECT* range);

  /// Runs the select on every part, and answers how many objects it found. A part on which it fails, as for want of a
  /// field, gives none.
  int64_t Select(const PartSelect& select, CCADSet& set);

 private:
  template <class Part>
  Part* Opened(Part& part) {
    return part.HasOpened() || OpenPart(part) ? &part : nullptr;
  }
  bool OpenPart(CStoredCls& part);

  CDressCls dress_;
  CSFeatureCls features_;
  CAnnotationCls annotations_;
};

}  // namespace lumbra
