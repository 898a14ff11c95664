#pragma once

#include "suite/elements/carto_element_base.h"

namespace lumbra {

/// A needle under the letter N. It points up, since maps are never turned.
class CNorthArrow final : public Object<CNorthArrow, CartoElementBase> {
 public:
  CNorthArrow() : CartoElementBase(CLSID_NorthArrow, CARTO_NARROW, "指北针") {}

 private:
  void Paint(IDisplay& display, const D_RECT& box) override;
};

}  // namespace lumbra
