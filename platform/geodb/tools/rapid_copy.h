#pragma once

#include "platform/geodb/classes/table_class.h"

namespace lumbra {

/// Copies every object of a class, all or nothing. Neither operation deletes what the destination holds.
class RapidCopier {
 public:
  /// The objects keep their IDs when the destination is empty.
  bool Copy7x_7x(CAttributeSpace& source, CTableCls& destination) const { return Copy(source, destination, true); }
  bool Append7x_7x(CAttributeSpace& source, CTableCls& destination) const { return Copy(source, destination, false); }

 private:
  static bool Copy(CAttributeSpace& source, CTableCls& destination, bool keep_ids);
};

// The destination's kind decides what is copied: shapes, records alone, or annotations.
using CRapidDup_FCls = RapidCopier;
using CRapidDup_OCls = RapidCopier;
using CRapidDup_ACls = RapidCopier;

/// Copies what holds for a class as a whole: symbol scale, symbol library, sub-types, and the coordinate system when
/// the destination has none.
bool CopyGlobalInf7x_7x(CAttributeSpace& source, CTableCls& destination);

}  // namespace lumbra
