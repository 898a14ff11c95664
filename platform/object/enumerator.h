#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/object/variant.h"

namespace lumbra {

/// A position in a sequence of values.
struct IEnumVARIANT : Interface<"00020404-0000-0000-C000-000000000046"_guid> {
  /// The next value; at the end an empty one and S_FALSE.
  virtual HRESULT Next(Variant* value) = 0;
  /// S_FALSE when fewer than `count` values were left.
  virtual HRESULT Skip(uint32_t count) = 0;
  virtual HRESULT Reset() = 0;
  /// Another enumerator at the same position.
  virtual HRESULT Clone(Ref<IEnumVARIANT>* copy) = 0;
};

/// Walks the values as they are now.
Ref<IEnumVARIANT> MakeSnapshotEnumerator(std::vector<Variant> values);

/// Walks a sequence that may change meanwhile. `value_at` answers nothing past the end, and keeps its source alive.
Ref<IEnumVARIANT> MakeLiveEnumerator(std::function<std::optional<Variant>(size_t index)> value_at);

}  // namespace lumbra
