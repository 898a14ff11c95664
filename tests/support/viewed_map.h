#pragma once

#include "lumbra/document/class_ids.h"
#include "lumbra/document/map/map_interfaces.h"
#include "lumbra/document/surround/surround_interfaces.h"
#include "lumbra/document/tree/document_root.h"
#include "platform/display/display.h"
#include "platform/display/raster/image.h"
#include "platform/object/class_registry.h"

namespace lumbra {

/// A view without a window: 400 by 300 white pixels, at first one for each map unit.
class ImageView final : public Object<ImageView, IMapView> {
 public:
  HRESULT Update(uint32_t) override { return Keep(updates, updates + 1); }
  HRESULT get_Display(Ref<IDisplay>* out) override { return Give(out, display); }
  HRESULT get_Extent(D_RECT* extent) override { return Give(extent, display->GetTransformation()->GetMapRect()); }

  Image image{400, 300, kWhite};
  Ref<IDisplay> display = CreateDisplay(image);
  int updates = 0;
};

/// A new map in a document that a view shows.
struct ViewedMap {
  ViewedMap() {
    document->put_ActiveView(view.get());
    document.As<IDocumentGroupItem>()->InsertItem(map.As<IDocumentItem>().get(), nullptr);
    map.As<IMapMark>()->get_MarkSurround(&marks);
    map->get_MapSurround(&surround);
  }

  IDisplay* display() const { return view->display.get(); }

  Ref<ImageView> view = ImageView::Create();
  Ref<IHostDocumentRoot> document = CreateHostDocument();
  Ref<IMap> map = CreateInstance<IMap>(CLSID_Map);
  Ref<IMarkSurround> marks;
  Ref<IMapSurround> surround;
};

}  // namespace lumbra
