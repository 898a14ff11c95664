#pragma once

#include "platform/object/unknown.h"

namespace lumbra {

struct D_RECT;
struct IDisplay;

/// What `IMapView::Update` draws again.
inline constexpr uint32_t kUpdateEverything = 0xFFFF;
inline constexpr uint32_t kUpdateAllButMap = 0xFFFE;

/// A window, or any other surface, that shows a map.
struct IMapView : Interface<"3F9A27C1-68D5-4E30-B14C-8A07E2D5C6B9"_guid> {
  virtual HRESULT Update(uint32_t parts) = 0;
  /// The display that the view draws on, with its transformation.
  virtual HRESULT get_Display(Ref<IDisplay>* display) = 0;
  /// What the view shows, in map units.
  virtual HRESULT get_Extent(D_RECT* extent) = 0;
};

}  // namespace lumbra
