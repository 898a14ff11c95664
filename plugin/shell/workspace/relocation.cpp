#include "plugin/shell/workspace/relocation.h"

#include <set>

#include "common/data/naming/data_url.h"
#include "common/utility/url_login.h"
#include "lumbra/document/interfaces/layer_roles.h"
#include "platform/framework/data_center.h"
#include "plugin/netlayer/net_layer_interfaces.h"
#include "suite/project/project_library.h"

namespace lumbra {
namespace {

std::vector<Ref<IMapLayer>> LayersOf(CQelProject* project) {
  Ref<IMapLayer> root;
  return CXGetLayer(project, kProjectRootPath, &root) ? AllLayersOf(*root.As<IGroupLayer>())
                                                      : std::vector<Ref<IMapLayer>>();
}

/// Closed for a layer that is no item.
CDcNode NodeOf(CQelProject* project, IMapLayer& layer) {
  CDcNode node;
  node.Open(CXGetDataCenter(project), CXGetItemDcPath(project, CXGetIndexByLayer(project, &layer)));
  return node;
}

/// Empty unless the layer shows something of a geodatabase.
std::string GeodatabaseUrlOf(CQelProject* project, IMapLayer& layer) {
  const auto data = As<IDataItem>(&layer);
  if (!data) return "";

  // A network's sub-layer knows no URL while its database is missing, but its node does.
  std::string url;
  data->get_URL(&url);
  if (url.empty()) url = NodeOf(project, layer).GetURL();
  return StartsWithNoCase(url, kDataUrlScheme) ? UrlWithoutLogin(url) : "";
}

void WriteUrlToNode(CQelProject* project, IMapLayer& layer) {
  NodeOf(project, layer).SetURL(GeodatabaseUrlOf(project, layer));
}

}  // namespace

std::vector<std::string> DatabasesUsedBy(CQelProject* project) {
  std::vector<std::string> databases;
  std::set<std::string, LessNoCase> met;
  for (const Ref<IMapLayer>& layer : LayersOf(project)) {
    const std::string database = CSFormatGDataBaseUrl(GeodatabaseUrlOf(project, *layer), /*without_login=*/true);
    if (!database.empty() && met.insert(database).second) databases.push_back(database);
  }
  return databases;
}

void Relocate(CQelProject* project, const Relocations& relocations) {
  // All addresses are worked out first, so that a layer moves once even when two databases change places.
  std::vector<std::pair<Ref<IMapLayer>, std::string>> moves;
  for (const Ref<IMapLayer>& layer : LayersOf(project)) {
    CQelDataUrl url(GeodatabaseUrlOf(project, *layer));
    const auto relocation = relocations.find(url.FormatGDataBase(/*without_login=*/true));
    if (relocation == relocations.end()) continue;

    const CQelDataUrl replacement(relocation->second);
    url.server = replacement.server;
    url.database = replacement.database;
    moves.emplace_back(layer, url.Format(/*without_login=*/true));
  }

  // Sub-layers go before their network, which then finds that they show its classes and keeps them with their settings.
  for (; !moves.empty(); moves.pop_back()) {
    const auto& [layer, url] = moves.back();
    layer->Detach_XClsHandle();  // A class that a network lent would else stay in use.
    layer.As<IDataItem>()->put_URL(url);
    WriteUrlToNode(project, *layer);
    if (!layer.As<IQelNetLayer>()) continue;
    for (const Ref<IMapLayer>& sub_layer : ChildLayersOf(*layer.As<IGroupLayer>())) WriteUrlToNode(project, *sub_layer);
  }
  CXSetDirty(project, true);
}

}  // namespace lumbra
