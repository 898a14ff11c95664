/*
 * Builds and runs the property sheets of a map and of a layer. The order of the AddPage calls is
 * the order of the titles, and the first page accepted is the one shown at the start. A layer's
 * pane kit may supply the general page and add further pages after the built-in ones.
 */
#include "suite/shell/properties/property_sheets.h"

#include "lumbra/document/interfaces/map_layer.h"
#include "lumbra/document/map/map_interfaces.h"
#include "platform/framework/pane_kit.h"
#include "platform/object/class_registry.h"
#include "suite/shell/properties/built_in_pages.h"
#include "suite/shell/properties/property_sheet.h"
#include "suite/widgets/qt_types.h"

namespace lumbra {
namespace {

Ref<IPaneKit> PaneKitOf(IMapLayer& layer) {
  std::string prog_id;
  return layer.get_UIClsID(&prog_id) == S_OK ? CreateInstance<IPaneKit>(prog_id) : nullptr;
}

Ref<IUnknown> GeneralPageOf(IPaneKit* kit) {
  Ref<IUnknown> page;
  int32_t kind = IPaneKit::kGeneralKind;
  // The standard page steps in when there is no kit, or when the kit does not answer S_OK.
  return kit && kit->CreateKindPage(&page, &kind) == S_OK ? page : CreateInstance(CLSID_GeneralLayerPage);
}

}  // namespace

bool EditMapProperties(IMap& map) {
  PropertySheet sheet(QObject::tr("地图属性"), &map);
  sheet.AddPage(CreateMapPage());
  return sheet.Run();
}

bool EditLayerProperties(IMapLayer& layer) {
  // Declared before the sheet, so that it is released after the sheet has let go of the kit's
  // pages.
  const Ref<IPaneKit> kit = PaneKitOf(layer);
  PropertySheet sheet(QObject::tr("图层属性 - %1").arg(ToQt(LayerNameOf(layer))), &layer);
  sheet.AddPage(GeneralPageOf(kit.get()));
  sheet.AddPage(CreateDisplayPage());
  sheet.AddPage(CreateLabelPage());
  sheet.AddPage(CreateFilterPage());
  sheet.AddPage(CreateNotePage());
  sheet.AddPage(CreateLoginPage());

  // Stays 0 without a kit, so the loop does not run and the null kit is not used.
  int32_t count = 0;
  if (kit) kit->GetPageCount(&count);
  for (int32_t index = 0; index < count; ++index) {
    if (Ref<IUnknown> page; kit->CreatePage(index, &page) == S_OK) sheet.AddPage(page);
  }
  return sheet.Run();
}

}  // namespace lumbra
