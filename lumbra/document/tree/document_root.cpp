#include "lumbra/document/tree/document_root.h"

#include "lumbra/document/tree/group_item.h"
#include "platform/object/events.h"

namespace lumbra {
namespace {

class HostDocument final : public Object<HostDocument, IDocumentGroupItemImpl, IHostDocument, IHostDocumentRoot,
                                         IHostDocumentEvents, EventSource> {
 public:
  HostDocument() : EventSource(kHostDocumentEvents) {}

  HRESULT GetClassID(Guid* class_id) override { return Give(class_id, GUID_NULL); }

  HRESULT GetCurrentItem(Ref<IDocumentItem>* item) override { return Give(item, current_item_.Lock()); }
  HRESULT SetCurrentItem(IDocumentItem* item) override { return Keep(current_item_, item); }
  HRESULT get_PathName(std::string* path) override { return Give(path, path_); }
  HRESULT put_PathName(std::string_view path) override { return Keep(path_, path); }
  HRESULT get_ActiveView(Ref<IMapView>* view) override { return Give(view, view_.Lock()); }
  HRESULT put_ActiveView(IMapView* view) override { return Keep(view_, view); }
  HRESULT get_ShowMarks(bool* show) override { return Give(show, show_marks_); }
  HRESULT put_ShowMarks(bool show) override { return Keep(show_marks_, show); }

  HRESULT OnItemPropertyChanged(IDocumentItem* item, std::string_view name, const Variant& value) override {
    Fire(kItemPropertyChangedEvent, {Variant::Unknown(item), Variant::Text(name), value});
    return S_OK;
  }

  HRESULT OnItemInserted(IDocumentItem* item, IDocumentGroupItem* parent) override {
    Fire(kItemInsertedEvent, {Variant::Unknown(item), Variant::Unknown(parent)});
    return S_OK;
  }

  HRESULT OnItemRemoved(IDocumentItem* item, IDocumentGroupItem* parent) override {
    Fire(kItemRemovedEvent, {Variant::Unknown(item), Variant::Unknown(parent)});
    return S_OK;
  }

 private:
  WeakRef<IDocumentItem> current_item_;
  std::string path_;
  WeakRef<IMapView> view_;
  bool show_marks_ = true;
};

}  // namespace

Ref<IHostDocumentRoot> CreateHostDocument() { return HostDocument::Create(); }

}  // namespace lumbra
