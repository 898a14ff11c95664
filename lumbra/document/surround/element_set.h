#pragma once

#include <cstdint>

#include "lumbra/document/interfaces/group_layer.h"
#include "lumbra/document/persistence/group_container.h"

namespace lumbra {

/// The container of a surround, with the one cursor that walks its elements in the order of their IDs.
class CCartoElementSet : public CGroupItemContainer {
 public:
  using CGroupItemContainer::CGroupItemContainer;

  static bool IsForward(Enum_Layer_Travel step) { return step == FIRST || step == NEXT; }

  void Rewind() { cursor_ = 1; }
  void MoveBehind(IUnknown* element) { cursor_ = uint64_t{FindId(element)} + 1; }

  /// The first element at or behind the cursor, which moves past it. Null at the end, and for a step backwards.
  Ref<IUnknown> Step(Enum_Layer_Travel step);

  /// The cursor as a walk reports it: where it stands after a step that found an element, else why it found none.
  int16_t ReportedPosition(bool found) const;

 private:
  uint64_t cursor_ = 1;  // Wider than an ID, so that it can stand behind any.
};

}  // namespace lumbra
