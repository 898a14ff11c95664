#include "platform/object/enumerator.h"

namespace lumbra {

Ref<IEnumVARIANT> MakeSnapshotEnumerator(std::vector<Variant> values) {
  return MakeLiveEnumerator([values = std::move(values)](size_t index) {
    return index < values.size() ? std::optional(values[index]) : std::nullopt;
  });
}

Ref<IEnumVARIANT> MakeLiveEnumerator(LiveEnumerator<IEnumVARIANT>::ElementAt value_at) {
  return LiveEnumerator<IEnumVARIANT>::Create(std::move(value_at));
}

}  // namespace lumbra
