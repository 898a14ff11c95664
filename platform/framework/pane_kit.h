#pragma once

#include "platform/object/unknown.h"

namespace lumbra {

/// Supplies the property pages of a layer class. The host creates it by the ProgID that the layer's `get_UIClsID`
/// gives.
struct IPaneKit : Interface<"5B0E7C31-94AD-4F62-B8C5-27D1A3E6F408"_guid> {
  virtual HRESULT GetPageCount(int32_t* count) = 0;
  /// S_FALSE when the page cannot be created, as in a program without windows.
  virtual HRESULT CreatePage(int32_t index, Ref<IUnknown>* page) = 0;
  /// The page for one kind of settings. `kind` becomes 0, or -1 with S_FALSE when there is no such page.
  virtual HRESULT CreateKindPage(Ref<IUnknown>* page, int32_t* kind) = 0;
};

}  // namespace lumbra
