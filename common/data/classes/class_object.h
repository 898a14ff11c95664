#pragma once

#include <string_view>

#include "common/data/classes/class_kinds.h"

namespace lumbra {

/// Holds one opened class of any kind, and owns it when it opened it itself. It converts to a pointer to each class
/// type, which is null when the kind does not fit.
class CQelXClsObject {
 public:
  CQelXClsObject() = default;
  explicit CQelXClsObject(std::string_view url) { OpenByUrl(url); }
  CQelXClsObject(const CQelXClsObject&) = delete;
  CQelXClsObject& operator=(const CQelXClsObject&) = delete;

  bool OpenByUrl(std::string_view url);
  /// As `CSCreateXClsByUrl`: it never opens an existing class.
  bool CreateByUrl(std::string_view url, int32_t geometry, bool replace);
  /// Borrows a class, which the caller keeps alive. A data class lends the class inside it.
  void Attach(CObjectSpace* object);

  void Close() { Detach(); }
  /// Becomes empty, and hands over the class if it owned it.
  XClsPtr Detach();

  CObjectSpace* object() const { return object_; }
  int32_t kind() const { return kind_; }

  operator CObjectSpace*() const { return CSCastToObjectSpace(object_, kind_); }
  operator CAttributeSpace*() const { return CSCastToAttributeSpace(object_, kind_); }
  operator CAttributeWrite*() const { return CSCastToAttributeWrite(object_, kind_); }
  operator CSFeatureCls*() const { return CSCastToSFeatureCls(object_, kind_); }
  operator CFeatureCls*() const { return CSCastToFeatureCls(object_, kind_); }
  operator CAnnotationCls*() const { return CSCastToAnnotationCls(object_, kind_); }
  operator CObjectCls*() const { return CSCastToObjectCls(object_, kind_); }
  operator CDynamicCls*() const { return CSCastToDynamicCls(object_, kind_); }
  operator CDressCls*() const { return CSCastToDressCls(object_, kind_); }
  operator CRelationCls*() const { return CSCastToRelationCls(object_, kind_); }
  operator CRasDataSet*() const { return CSCastToRasDataSet(object_, kind_); }
  operator CRasCatalog*() const { return CSCastToRasCatalog(object_, kind_); }
  operator CGeomNetCls*() const { return CSCastToGeomNetCls(object_, kind_); }
  operator CMapSet*() const { return CSCastToMapSet(object_, kind_); }

 private:
  CObjectSpace* object_ = nullptr;
  int32_t kind_ = 0;
  XClsPtr owned_;  ///< `object_`, or null while that is borrowed.
};

}  // namespace lumbra
