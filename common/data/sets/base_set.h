#pragma once

#include "common/data/classes/space_proxy.h"
#include "platform/geodb/sets/object_set.h"

namespace lumbra {

/// Stands for another set, which it does not own, by passing calls on to it; while none is attached, for an empty one.
/// Its cursor type is its own.
class CQelBaseSet : public SpaceProxy<CObjectSet> {
 public:
  CQelBaseSet() { DetachSet(); }

  /// False, and no change, for null.
  bool AttachSet(CObjectSet* set) {
    if (set) target_ = set;
    return set != nullptr;
  }
  void DetachSet() { target_ = &stand_by_; }
  bool IsDetached() const { return target_ == &stand_by_; }

  int32_t MoveFirst() override { return inner().MoveFirst(); }
  int32_t MoveLast() override { return inner().MoveLast(); }
  int32_t MovePrev() override { return inner().MovePrev(); }
  int32_t MoveNext() override { return inner().MoveNext(); }
  CursorPosition GetCursorPos() override { return inner().GetCursorPos(); }
  void SetCursorPos(const CursorPosition& position) override { inner().SetCursorPos(position); }

 protected:
  CObjectSet& inner() const { return *static_cast<CObjectSet*>(target_); }

 private:
  CObjectSet stand_by_;
};

}  // namespace lumbra
