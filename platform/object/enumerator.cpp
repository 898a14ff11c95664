/*
 * Enumerates values that its lambda owns; a clone copies the lambda and the values with it.
 */
#include "platform/object/enumerator.h"

namespace lumbra {

Ref<IEnumVARIANT> MakeSnapshotEnumerator(std::vector<Variant> values) {
  return LiveEnumerator<IEnumVARIANT>::Create([values = std::move(values)](size_t index) {
    return index < values.size() ? std::optional(values[index]) : std::nullopt;
  });
}

}  // namespace lumbra
