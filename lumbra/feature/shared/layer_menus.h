#pragma once

#include "lumbra/document/interfaces/layer_menus.h"
#include "platform/object/object.h"

namespace lumbra {

class ControlDefaultMenuImpl : public Implements<IControlDefaultMenu> {
 public:
  HRESULT put_MenuFlag1(int32_t flag) override { return Give(&first_flag_, flag); }
  HRESULT get_MenuFlag1(int32_t* flag) override { return Give(flag, first_flag_); }
  HRESULT put_MenuFlag2(int32_t flag) override { return Give(&second_flag_, flag); }
  HRESULT get_MenuFlag2(int32_t* flag) override { return Give(flag, second_flag_); }

 private:
  int32_t first_flag_ = 0;
  int32_t second_flag_ = 1;
};

/// The commands of the layer menu. The host carries them out.
enum LayerMenuCommand : int32_t {
  kMakeLayerActive = 32875,
  kMakeLayerEditable = 32876,
  kZoomToLayer = 32883,
  kSetMinimumScale = 32884,
  kSetMaximumScale = 32885,
  kClearScaleRange = 32886,
  kRemoveLayer = 32891,
  kShowLayerProperties = 32892,
};

/// Hands out the layer menu, which is the same for every layer.
class ILayerContextMenuImpl : public Implements<ILayerContextMenu> {
 public:
  HRESULT put_MenuData(int32_t data) override { return Give(&menu_data_, data); }
  HRESULT get_MenuData(int32_t* data) override { return Give(data, menu_data_); }
  HRESULT get_Menu(const LayerMenuItem** menu) override;

 private:
  int32_t menu_data_ = 0;
};

}  // namespace lumbra
