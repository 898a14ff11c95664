#include "lumbra/feature/shared/layer_menus.h"

namespace lumbra {

HRESULT ILayerContextMenuImpl::get_Menu(const LayerMenuItem** menu) {
  static const LayerMenuItem kSeparator;
  static const LayerMenuItem kScaleMenu{
      .text = "可见显示比率",
      .items = {{kSetMaximumScale, "设为最大"}, {kSetMinimumScale, "设为最小"}, {kClearScaleRange, "清除比率范围"}},
  };
  static const LayerMenuItem kMenu{
      .text = "图层右键菜单",
      .items = {{kMakeLayerActive, "当前编辑"},
                {kMakeLayerEditable, "编辑"},
                kSeparator,
                {kZoomToLayer, "设为当前显示范围"},
                kScaleMenu,
                kSeparator,
                {kRemoveLayer, "移除"},
                kSeparator,
                {kShowLayerProperties, "属性"}},
  };
  return Give(menu, &kMenu);
}

}  // namespace lumbra
