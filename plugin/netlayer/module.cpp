/*
 * Registers three classes by CLSID and program ID: the network layer, its page kit and its
 * layering options; the kit makes its pages through the same kind of lookup, so a page class that
 * cannot be created shows as S_FALSE.
 */
#include "platform/framework/pane_kit.h"
#include "platform/object/class_registry.h"
#include "plugin/netlayer/net_layer.h"

namespace lumbra {
namespace {

/// Names the network layer's property pages. The pages themselves exist only in a program with windows.
class CQelNetLayerUI final : public Object<CQelNetLayerUI, IPaneKit> {
 public:
  HRESULT GetPageCount(int32_t* count) override { return Give(count, 1, S_OK); }

  HRESULT CreatePage(int32_t /*index*/, Ref<IUnknown>* page) override {
    return OkOrFalse(CreateInstance(CLSID_QelProp_NetLayering, nullptr, page) == S_OK);
  }

  // `kind` goes in as the wanted kind and comes back as 0 for a created page, or -1. Clearing
  // `page` first leaves null there for a kind other than `kGeneralKind`.
  HRESULT CreateKindPage(Ref<IUnknown>* page, int32_t* kind) override {
    Give(page, nullptr);
    if (!kind) return S_FALSE;
    const bool created = *kind == kGeneralKind && CreateInstance(CLSID_GeneralLayerPage, nullptr, page) == S_OK;
    *kind = created ? 0 : -1;
    return OkOrFalse(created);
  }
};

const Module kModule{
    ClassOf<CQelNetLayer>(CLSID_QelNetLayer, "PluginDravel.QelNetLayer.1", "PluginDravel.QelNetLayer"),
    ClassOf<CQelNetLayerUI>(CLSID_QelNetLayerUI, "PluginDravel.QelNetLayerUI.1", "PluginDravel.QelNetLayerUI"),
    {CLSID_QelNetLayeringOptions, CreateLayeringOptions, "PluginDravel.QelNetLayeringOpt.1",
     "PluginDravel.QelNetLayeringOptio"},
};

}  // namespace
}  // namespace lumbra
