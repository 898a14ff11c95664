/*
 * Builds a project in memory and saves it as a file. First comes a group of stored classes, then
 * the network layer with its grades, theme and labels, and then layers of further classes that are
 * dragged into the map. The save is last, so that the file holds them all. A dragged layer that
 * cannot be made, or a failed save, throws.
 */
#include "fuzz/sample_project.h"

#include <stdexcept>

#include "lumbra/document/class_ids.h"
#include "lumbra/document/interfaces/class_layers.h"
#include "lumbra/document/interfaces/layer_roles.h"
#include "lumbra/document/map/map_interfaces.h"
#include "platform/display/labels/label_info.h"
#include "platform/display/themes/themes.h"
#include "platform/framework/data_center.h"
#include "platform/object/class_registry.h"
#include "platform/os/site.h"
#include "plugin/netlayer/net_layer_interfaces.h"
#include "suite/project/project_library.h"
#include "tests/support/sample_drawing.h"

namespace lumbra {
namespace {

// The network layer must already have its child layers: the grades go to the network itself, but
// the theme and the labels to its first child.
void Decorate(IMapLayer& network) {
  Ref<IQelNetLayeringOptions> options;
  As<IQelNetLayer>(&network)->get_LayeringOptions(&options);
  WriteLayering(*options, {.enable = 1, .field_name = "管径", .levels = {{"细", Variant::I4(300), 0, 5}}});

  const Ref<IMapLayer> pipes = ChildLayersOf(*As<IGroupLayer>(&network)).front();
  Ref<IUnknown> themes;
  pipes.As<IThemeRender>()->get_Themes(&themes);
  const auto theme = themes.As<IGisTheme>()->AddClassTheme("材质");
  theme->AddField({.name = "材质", .values = {"PE"}});
  // Unlike the field above, which lists single values, this one takes integers by range, written
  // as "low~high".
  theme->AddField(
      {.name = "管径", .type = ThemeValueType::kInteger, .kind = ThemeValueKind::kRanges, .values = {"0~250"}});
  theme->SetItemInfo(0, {.symbols = {.line = {.linstyID = 2, .outpenw0 = 3, .outclr0 = 6, .xscale = 9}}});
  theme->SetOn(true);

  Ref<ILabelInfo> labels;
  pipes.As<ISFeatureLayer>()->get_LabelInfo(&labels);
  labels->SetRecord(LabelKind::kLine, {.spec = "{DN,管径,}"});
  labels->SetEnabled(true);
}

}  // namespace

// The other members are complete before the body runs. They are built in the order of declaration,
// and `older` is built from `data`, so `data` must stay ahead of it.
SampleProject::SampleProject() : file(ProjectFolder() / "sample.qelproj") {
  CDataCenter center;
  const ProjectPtr project = CXCreateQelData(&center);
  CXCreateProject(project.get());

  const int group = CXAppendGroup(project.get(), kProjectRootPath);
  // The element type is spelled out, so that pointers to classes derived from `CStoredCls` can
  // share one list.
  for (CStoredCls* cls : std::initializer_list<CStoredCls*>{&data.blocks, &data.names, &data.features, &data.owners}) {
    CXAppendItem(project.get(), group, data.Url(*cls));
  }

  Ref<IMapLayer> network;
  const int index = CXAppendItem(project.get(), kProjectRootPath, data.Url(data.network));
  CXGetLayer(project.get(), CXGetItemDcPath(project.get(), index), &network);
  Decorate(*network);

  // The drawing is created before the list below asks for its URL.
  CreateSampleDrawing(data, data.database, drawing);
  // An empty URL marks a layer that is added without a data source, as the image layer is.
  const std::pair<Guid, std::string> others[] = {
      {CLSID_ImageLayer, ""}, {CLSID_DressLayer, data.Url(drawing)}, {CLSID_C6XFileLayer, UrlOfFile(older.regions)}};
  Ref<IMap> map;
  CXGetMap(project.get(), &map);
  for (const auto& [class_id, url] : others) {
    const auto layer = CreateInstance<IMapLayer>(class_id);
    if (!layer || (!url.empty() && As<IDataItem>(layer.get())->put_URL(url) != S_OK)) {
      throw std::runtime_error("A layer of the sample project could not be made.");
    }
    map->DragIn(layer.get(), nullptr);
  }
  if (!CXSaveProjectAs(project.get(), file.string())) throw std::runtime_error("The sample project was not saved.");
}

}  // namespace lumbra
