#include "lumbra/document/surround/element_set.h"

#include <algorithm>

#include "lumbra/document/surround/surround_interfaces.h"

namespace lumbra {

Ref<IUnknown> CCartoElementSet::Step(Enum_Layer_Travel step) {
  if (!IsForward(step)) return nullptr;
  if (step == FIRST) Rewind();

  for (const uint32_t id : GetIds()) {
    if (id < cursor_) continue;

    cursor_ = uint64_t{id} + 1;
    if (Ref<IUnknown> element = GetChild(id)) return element;
  }
  cursor_ = std::max(cursor_, uint64_t{GetMaxId()} + 1);
  return nullptr;
}

int16_t CCartoElementSet::ReportedPosition(bool found) const {
  if (found) return static_cast<int16_t>(cursor_);
  return cursor_ > GetMaxId() ? kPastLastElement : kStepNotSupported;
}

}  // namespace lumbra
