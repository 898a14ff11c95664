#include "mapserver/layers_left_out.h"

#include <fmt/format.h>

#include <optional>
#include <string_view>

#include "common/utility/url_login.h"
#include "lumbra/document/interfaces/image_layer.h"
#include "lumbra/document/interfaces/layer_roles.h"
#include "lumbra/document/interfaces/map_layer.h"
#include "mapcache/layer_cache.h"
#include "mapcache/map_cache.h"
#include "platform/framework/data_center.h"
#include "suite/project/items/data_item.h"
#include "suite/project/project_library.h"

namespace lumbra {
namespace {

Ref<IMapLayer> LayerOfItem(CQelProject* project, int item) {
  Ref<IMapLayer> layer;
  CXGetLayer(project, CXGetItemDcPath(project, item), &layer);
  return layer;
}

/// Whether the project did not open the data of a layer, apart from images, which the cache never draws.
bool LacksData(CQelProject* project, int item, IMapLayer& layer) {
  const tagQelDataItem* const info = CXGetItemInfo(project, item);
  return As<IDataItem>(&layer) && !As<IImageLayer>(&layer) && info && info->kind != tagQelDataItem::kClass;
}

/// The layer's own, else its item's: the layers of a network keep theirs in the project alone.
std::string DataUrlOfItem(CQelProject* project, int item, IMapLayer& layer) {
  std::string url;
  if (const auto data = As<IDataItem>(&layer)) data->get_URL(&url);
  if (CDcNode node; url.empty() && node.Open(CXGetDataCenter(project), CXGetItemDcPath(project, item)))
    url = UrlWithoutLogin(node.GetURL());
  return url;
}

/// Nothing for a layer that the cache does not draw by its kind.
std::optional<std::string_view> TextOf(LeftOut why) {
  switch (why) {
    case LeftOut::kOtherKind:
      break;
    case LeftOut::kUnreadable:
      return "数据无法完整读取, 数据库可能已损坏";
    case LeftOut::kIdsTooWide:
      return "要素编号的跨度过大, 无法缓存";
    case LeftOut::kNoThemes:
      return "图层的专题图无法读取";
  }
  return std::nullopt;
}

}  // namespace

/// The items whose layer lacks the data that the project did not open.
std::vector<int> ItemsWithoutData(CQelProject* project) {
  std::vector<int> items;
  for (int item = 0; item < CXGetItemCount(project); ++item) {
    const Ref<IMapLayer> layer = LayerOfItem(project, item);
    if (layer && LacksData(project, item, *layer)) items.push_back(item);
  }
  return items;
}

std::vector<std::string> LayersLeftOut(CQelProject* project, const CQelMapCache& cache) {
  std::vector<std::string> lines;
  for (int item = 0; item < CXGetItemCount(project); ++item) {
    const Ref<IMapLayer> layer = LayerOfItem(project, item);
    const std::optional<LeftOut> why = cache.WhyLeftOut(item);
    if (!layer || !why) continue;
    const std::string url = DataUrlOfItem(project, item, *layer);
    const std::string where = url.empty() ? LayerNameOf(*layer) : fmt::format("{}  {}", LayerNameOf(*layer), url);
    if (LacksData(project, item, *layer)) {
      const std::string& why = CXGetItemInfo(project, item)->why_no_data;
      lines.push_back(where + ": 数据无法打开, " + (why.empty() ? "请检查数据库文件是否存在、是否完整" : why));
    } else if (const std::optional<std::string_view> text = TextOf(*why)) {
      lines.push_back(fmt::format("{}: {}", where, *text));
    }
  }
  return lines;
}

}  // namespace lumbra
