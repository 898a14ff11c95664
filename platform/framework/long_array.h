#pragma once

#include "platform/object/variant.h"

namespace lumbra {

inline constexpr Guid CLSID_LongArray = "914DC6CB-7A5C-4F17-A913-8485B184E7DA"_guid;

/// A list of numbers or addresses (`Variant::Address`). Layers hand out their selection sets in one.
struct ILongArray : Interface<"5B62E0D8-1F47-4A9C-93B5-C7E41A08D2F3"_guid> {
  /// Counts from 0. S_FALSE outside the list.
  virtual HRESULT GetElement(int32_t index, Variant* element) = 0;
  virtual HRESULT AddElement(const Variant& element) = 0;
  virtual HRESULT RemoveAll() = 0;
};

}  // namespace lumbra
