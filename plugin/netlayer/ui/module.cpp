// The graded-display page as the object that a property sheet creates.

#include <QPointer>

#include "platform/object/class_registry.h"
#include "platform/object/object.h"
#include "plugin/netlayer/ui/layering_page.h"
#include "suite/widgets/property_page.h"
#include "suite/widgets/qt_types.h"

namespace lumbra {
namespace {

struct IQelProp_NetLayering : Interface<"470E319E-BB9E-44CC-AF30-F532530ABF5A"_guid> {};

class CQelProp_NetLayering final : public Object<CQelProp_NetLayering, IQelProp_NetLayering, IRLIPropertyPage> {
 public:
  HRESULT CreatePage(QWidget* parent, QWidget** page) override {
    page_ = MakeChild<CQelPropPageNetLayering>(parent);
    page_->SetObject(layer_.get());
    if (page) *page = page_;
    return S_OK;
  }

  HRESULT Apply() override {
    if (page_) page_->Apply();
    return S_OK;
  }

  HRESULT SetObject(IUnknown* object) override {
    const auto layer = lumbra::As<IQelNetLayer>(object);
    if (!layer) return S_FALSE;

    layer_ = layer;
    if (page_) page_->SetObject(layer_.get());
    return S_OK;
  }

  HRESULT get_Title(std::string* title) override { return Give(title, "配置属性\\分级显示"); }

  HRESULT Refresh() override {
    if (page_) page_->OnInitialUpdate();
    return S_OK;
  }

 private:
  Ref<IQelNetLayer> layer_;
  QPointer<CQelPropPageNetLayering> page_;
};

const Module kModule{
    ClassOf<CQelProp_NetLayering>(CLSID_QelProp_NetLayering, "PluginDravel.QelProp_NetLayeri.1",
                                  "PluginDravel.QelProp_NetLayering"),
};

}  // namespace
}  // namespace lumbra
