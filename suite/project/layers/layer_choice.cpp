/*
 * Picks a layer class for a URL and makes the layer. CreateLayerFor tries a geodatabase class
 * first, then the tile services, then a local file, and the first that fits wins. Each way calls
 * put_URL and reports in data_opened whether the data opened, so a layer whose data is out of
 * reach is still handed back. An empty NewLayer means that nothing fits.
 */
#include "suite/project/layers/layer_choice.h"

#include "lumbra/document/class_ids.h"
#include "lumbra/document/interfaces/image_layer.h"
#include "lumbra/document/interfaces/layer_roles.h"
#include "platform/geodb/servers/logins.h"
#include "platform/geodb/servers/url.h"
#include "platform/object/class_registry.h"
#include "platform/os/files.h"
#include "suite/project/layers/class_url.h"
#include "suite/project/layers/map_set_layer.h"
#include "suite/project/services/service_settings.h"

namespace lumbra {
namespace {

/// The network layer belongs to a plug-in, which may not be loaded.
constexpr std::string_view kNetworkLayer = "PluginDravel.QelNetLayer";

Guid LayerClassForKind(int32_t kind) {
  switch (kind) {
    case SpaceKind::kSimpleFeatureClass:
      return CLSID_SFeatureLayer;
    case SpaceKind::kFeatureClass:
      return CLSID_FeatureLayer;
    case SpaceKind::kAnnotationClass:
      return CLSID_AnnotationLayer;
    case SpaceKind::kDressClass:
    case SpaceKind::kCadClass:
      return CLSID_DressLayer;
    case SpaceKind::kNetwork:
      // The class id is looked up at run time; without the plug-in it is GUID_NULL, as for an
      // unknown kind.
      return ClassIdFromProgId(kNetworkLayer).value_or(GUID_NULL);
    case SpaceKind::kMapSet:
      return CLSID_MapSetLayer;
    case SpaceKind::kObjectClass:
    case SpaceKind::kRasterCatalog:
    case SpaceKind::kRasterDataset:
      return CLSID_ListedClassLayer;
    default:
      return GUID_NULL;
  }
}

Guid LayerClassForFile(const std::filesystem::path& file) {
  // Lower case first, so that "A.WL" and "a.wl" get the same class.
  const std::string extension = ToLower(file.extension().string());
  if (extension == ".wt" || extension == ".wl" || extension == ".wp") return CLSID_C6XFileLayer;
  return extension == ".xml" ? CLSID_ImageLayer : GUID_NULL;
}

NewLayer CreateLayer(const Guid& class_id, std::string_view url, std::string_view name) {
  const auto layer = CreateInstance<IMapLayer>(class_id);
  const auto data = layer.As<IDataItem>();
  if (!data) return {};

  const bool opened = data->put_URL(url) == S_OK;
  // The layer may already have a name after put_URL; the given one only fills a gap.
  if (LayerNameOf(*layer).empty()) layer->put_LayerName(name);
  return {layer, opened};
}

NewLayer CreateClassLayer(std::string_view url, const tagGDBPathInfo& path) {
  const tagGDBPathInfo::Item& named = path.classes.back();
  NewLayer created = CreateLayer(LayerClassForKind(named.kind), url, named.name);

  // A network layer answers S_OK for any URL.
  created.data_opened = created.data_opened && OpenClassAt(url);

  // The project keeps the URL without its login, and opens the class by that from now on.
  if (created.data_opened) AppendLoginInfo(path.server, path.login.user, path.login.password);
  return created;
}

/// No layer unless a tile service is loaded that knows the URL.
NewLayer CreateServiceLayer(std::string_view url) {
  for (const std::string_view prog_id : {kOgcProgId, kBmsProgId}) {
    const auto server = CreateInstance<IMapServer>(prog_id);
    // A server that cannot be made or that refuses the URL passes the turn to the next one.
    if (!server || server->PutURL(url) != S_OK) continue;

    const auto layer = CreateInstance<IImageLayer>(CLSID_ImageLayer);
    layer->PutServer(server.get(), prog_id);
    layer->put_LayerState(kLayerEditable);
    return {layer, layer.As<IDataItem>()->put_URL(url) == S_OK};
  }
  return {};
}

}  // namespace

NewLayer CreateLayerFor(std::string_view url) {
  if (tagGDBPathInfo path; CURL2GDBObj::URL2GDBPath(url, &path) && !path.classes.empty()) {
    // A URL that names a class never falls through to the services or files, even when its class
    // does not open.
    return CreateClassLayer(url, path);
  }
  if (NewLayer service = CreateServiceLayer(url); service.layer) return service;

  CURLParser parser;
  if (!parser.Parser(url) || !EqualsNoCase(parser.GetProto(), "file")) return {};
  const std::filesystem::path file = NativePath(parser.GetRest());
  // A file "Roads.WL" gives a layer of CLSID_C6XFileLayer, named "Roads" if it has no name of its
  // own.
  return CreateLayer(LayerClassForFile(file), url, file.stem().string());
}

}  // namespace lumbra
