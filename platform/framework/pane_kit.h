#pragma once

#include "platform/object/unknown.h"

namespace lumbra {

/// The desktop's page for what every layer has: its name, state and scales.
inline constexpr Guid CLSID_GeneralLayerPage = "93733DDA-BC4E-4F92-B175-C4A9A6B11874"_guid;

/// Supplies the property pages of a layer class. The host creates it by the ProgID that the layer's `get_UIClsID`
/// gives.
struct IPaneKit : Interface<"5B0E7C31-94AD-4F62-B8C5-27D1A3E6F408"_guid> {
  static constexpr int32_t kGeneralKind = 2;

  virtual HRESULT GetPageCount(int32_t* count) = 0;
  /// S_FALSE when the page cannot be created, as in a program without windows.
  virtual HRESULT CreatePage(int32_t index, Ref<IUnknown>* page) = 0;
  /// The page for one kind of settings. `kind` becomes 0, or -1 with S_FALSE when there is no such page.
  virtual HRESULT CreateKindPage(Ref<IUnknown>* page, int32_t* kind) = 0;
};

}  // namespace lumbra
