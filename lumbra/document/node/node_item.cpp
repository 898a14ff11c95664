/*
 * Attaching opens the node, optionally settles the data URL between node and object, and then
 * applies the stored values through the setters of the interfaces that the object answers.
 * `OpenNode` has to come first, because every read goes through the centre and node that it sets.
 * A key missing from the node leaves the matching setting alone.
 */
#include "lumbra/document/node/node_item.h"

#include "lumbra/document/interfaces/class_layers.h"
#include "lumbra/document/layer/data_source_path.h"
#include "lumbra/document/map/map_interfaces.h"
#include "lumbra/document/node/display_settings.h"
#include "platform/geodb/servers/url.h"

namespace lumbra {
namespace {

constexpr int32_t kExchangeUrl = 1;

/// A node never restores the selectable level, and an unknown word leaves the layer visible.
uint32_t StateOfNodeWord(std::string_view word) {
  const uint32_t state = LayerStateOfWord(word).value_or(kLayerVisible);
  return state == kLayerSelectable ? kLayerVisible : state;
}

void ReadMapSettings(const NodeLink& node, IMap& map) {
  // A map knows only shown or hidden, so every state word other than the invisible one shows it.
  if (const auto word = node.ReadNodeValue(kStateKey)) map.put_Visible(StateOfNodeWord(*word) != kLayerInvisible);
  if (const auto name = node.ReadNodeValue(kNameKey)) map.put_Name(*name);
  if (const auto flag = node.ReadNodeValue(kDynamicProjectionKey)) {
    map.put_DynProjTransFlag(EqualsNoCase(*flag, FormatNodeFlag(true)));
  }
}

}  // namespace

HRESULT IDcNodeItemImpl::Attach(CDataCenter* center, std::string_view node_url, int32_t check_url) {
  if (!OpenNode(center, node_url)) return S_FALSE;

  HRESULT result = S_OK;
  if (check_url == kExchangeUrl) {
    // An empty URL passes, because the exchange then fills it in; a malformed one ends the call
    // before any setter runs.
    if (const std::string url = node_.GetURL(); !url.empty() && !CURLParser().Parser(url)) return S_FALSE;
    result = ExchangeDataUrl();
  }

  // These queries are independent: an object that answers several of the interfaces receives the
  // values of each, whatever `put_URL` answered before.
  if (const auto layer = As<IMapLayer>(this)) {
    if (const auto word = ReadNodeValue(kStateKey)) layer->put_LayerState(StateOfNodeWord(*word));
    ReadLayerScalesAndName(*layer);
  }
  if (const auto map = As<IMap>(this)) ReadMapSettings(*this, *map);
  if (const auto item = As<ISFeatureLayer>(this).As<IDocumentItem>()) ReadDisplaySettings(*this, *item);
  return result;
}

// Clearing the centre is enough to stop reads and writes, since `NodeLink` tests it on each call.
HRESULT IDcNodeItemImpl::Detach(CDataCenter* center) { return center == center_ ? Keep(center_, nullptr) : S_FALSE; }

HRESULT IDcNodeItemImpl::get_DataCenter(CDataCenter** center) { return center_ ? Give(center, center_, S_OK) : S_OK; }

bool IDcNodeItemImpl::OpenNode(CDataCenter* center, std::string_view node_url) {
  // Set before the test, so that a null centre also ends an earlier attachment.
  center_ = center;
  if (!center) return false;

  node_url_ = node_url;
  return node_.Create(center, node_url_);
}

HRESULT IDcNodeItemImpl::ExchangeDataUrl() {
  const auto data = As<IDataItem>(this);
  std::string url = node_.GetURL();
  // The node's URL wins over the object's, and an object without data has nothing to receive it.
  if (!url.empty()) return data ? data->put_URL(url) : S_OK;

  if (data) data->get_URL(&url);
  node_.SetURL(UrlWithoutLogin(url));
  return S_OK;
}

void IDcNodeItemImpl::ReadLayerScalesAndName(IMapLayer& layer) {
  if (const auto scale = ReadNodeValue(kMinScaleKey)) layer.put_MinScale(LeadingDouble(*scale));
  if (const auto scale = ReadNodeValue(kMaxScaleKey)) layer.put_MaxScale(LeadingDouble(*scale));
  if (const auto name = ReadNodeValue(kNameKey)) layer.put_LayerName(*name);
  if (const auto scale = ReadNodeValue(kSymbolScaleKey)) layer.put_SymbolScale(LeadingDouble(*scale));
}

}  // namespace lumbra
