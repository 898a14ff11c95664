#pragma once

#include <string_view>
#include <vector>

#include "platform/object/unknown.h"

namespace lumbra {

/// Two numbers by which the host adapts its own menu for a layer. The layer only keeps them.
struct IControlDefaultMenu : Interface<"B21F31AD-45B7-4C38-B7BB-D65942EBEBDF"_guid> {
  virtual HRESULT put_MenuFlag1(int32_t flag) = 0;
  virtual HRESULT get_MenuFlag1(int32_t* flag) = 0;
  virtual HRESULT put_MenuFlag2(int32_t flag) = 0;
  virtual HRESULT get_MenuFlag2(int32_t* flag) = 0;
};

/// A command, a submenu (with `items`) or a separator (without a text).
struct LayerMenuItem {
  int32_t command = 0;
  std::string_view text;
  std::vector<LayerMenuItem> items;
};

/// A layer that brings a menu of its own. The host carries out the commands.
struct ILayerContextMenu : Interface<"A765AA4D-7DA5-444C-88DE-A9D182FF0936"_guid> {
  virtual HRESULT put_MenuData(int32_t data) = 0;
  virtual HRESULT get_MenuData(int32_t* data) = 0;
  virtual HRESULT get_Menu(const LayerMenuItem** menu) = 0;
};

}  // namespace lumbra
