#pragma once

#include "suite/elements/carto_element_base.h"

namespace lumbra {

/// A chequered bar of the longest round distance that fits at the display's scale. Map units are taken as metres.
class CScaleBar final : public Object<CScaleBar, CartoElementBase> {
 public:
  CScaleBar() : CartoElementBase(CLSID_ScaleBar, CARTO_SCALEBAR, "比例尺") {}

 private:
  void Paint(IDisplay& display, const D_RECT& box) override;
};

}  // namespace lumbra
