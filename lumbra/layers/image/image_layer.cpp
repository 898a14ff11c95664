/*
 * Shows a map server's picture as a layer and keeps what is needed to make that server again. Save
 * packs the URL into the layer's record and writes the ProgID after it; Load reads both, makes a
 * server if there is none and hands it the URL through put_URL. Attach ties the layer to a
 * document node instead, whose state is reduced to invisible or editable in both directions.
 */
#include "lumbra/layers/image/image_layer.h"

#include <cmath>
#include <limits>

#include "lumbra/document/class_ids.h"
#include "lumbra/document/layer/draw_gate.h"
#include "platform/object/class_registry.h"
#include "platform/os/encoding.h"

namespace lumbra {
namespace {

constexpr size_t kProgIdWidth = 128;

// The URL lies in two places of the record's own bytes, which may part it within a character.
constexpr size_t kUrlHeadSize = 260;
// The first part fills bytes 0 to 259. The 32 bytes from 260 to 291 are neither written nor read
// here, and byte 260 of the text goes to offset 292.
constexpr size_t kUrlTailOffset = 292;
constexpr size_t kUrlTailSize = kLongestServerUrl - kUrlHeadSize;

void StoreUrl(std::string_view url, tag_LayerDispInfo& record) {
  std::string bytes = ToGbk(url, kLongestServerUrl);
  // Filling up with zeros wipes what a longer URL left in the record, and the second copy needs it
  // too: std::string::copy throws when its start lies beyond the end.
  bytes.resize(kLongestServerUrl);
  bytes.copy(record.own_bytes.data(), kUrlHeadSize);
  bytes.copy(record.own_bytes.data() + kUrlTailOffset, kUrlTailSize, kUrlHeadSize);
}

std::string StoredUrl(const tag_LayerDispInfo& record) {
  std::string bytes(record.own_bytes.data(), kUrlHeadSize);
  bytes.append(record.own_bytes.data() + kUrlTailOffset, kUrlTailSize);
  // The parts are joined before decoding, so a character split between them is whole again.
  // Without a zero byte, find gives npos and all the bytes are taken.
  return FromGbk(bytes.substr(0, bytes.find('\0')));
}

bool IsLimitSet(double scale) { return std::abs(scale) >= std::numeric_limits<double>::min(); }

}  // namespace

LayerTraits CImageLayer::Traits() const { return {CLSID_ImageLayer, "PaneKit.ImageLayerUI.1"}; }

HRESULT CImageLayer::PutServer(IMapServer* server, std::string_view prog_id) {
  server_ = server;
  // One byte less than the field that Save writes.
  server_prog_id_ = CutToGbkSize(prog_id, kProgIdWidth - 1);

  std::string url;
  if (server) server->GetURL(&url);
  url_ = CutToGbkSize(url, kLongestServerUrl);
  return S_OK;
}

Variant CImageLayer::ServerInfo(std::string_view name) const {
  Variant value;
  // Needs a server; both callers test for one first.
  server_->GetInfo(name, &value);
  return value;
}

HRESULT CImageLayer::put_URL(std::string_view url) {
  url_ = CutToGbkSize(url, kLongestServerUrl);
  // The URL is kept by now, so get_URL and Save still give it when there is no server or the
  // server refuses it.
  if (!server_ || server_->PutURL(url) != S_OK) return S_FALSE;

  // This goes through the class's own put_LayerName, so a server name ending in ".xml" leaves the
  // present name alone.
  if (const auto name = ServerInfo("LayerName").ToText()) put_LayerName(*name);
  return S_OK;
}

HRESULT CImageLayer::put_LayerName(std::string_view name) {
  return EndsWithNoCase(name, ".xml") ? S_FALSE : LayerBase::put_LayerName(name);
}

HRESULT CImageLayer::get_Selectable(int32_t* selectable) {
  return Give(selectable, HasLevel(info_.state, kLayerSelectable));
}

HRESULT CImageLayer::SwitchUpperLevel(uint32_t level, bool on, HRESULT when_already_off) {
  const uint32_t state = WithLevel(info_.state, level, on);
  // Switching on goes through put_LayerState even when the state stays the same; only a switch-off
  // without effect is answered here.
  return !on && state == info_.state ? when_already_off : put_LayerState(state);
}

HRESULT CImageLayer::ConnectData(int16_t* connected) {
  // The base may fill `connected`, but the answer depends on the server alone.
  LayerBase::ConnectData(connected);
  return OkOrFalse(server_ && server_->Connect() == S_OK);
}

// Not the shared draw gate, whose rule differs in each part: here only state 0 hides, each limit holds on its own and
// 0 is none (a minimum with no maximum is no empty range), equal limits are a range like any other, and the server's
// picture knows no device resolution.
bool CImageLayer::IsDrawable(IDisplay* display) const {
  if (!display || info_.state == kLayerInvisible) return false;

  const std::optional<double> scale = CurrentDisplayScale(display);
  // Without a known scale the limits cannot be tested, and the layer is drawn.
  if (!scale) return true;
  // With a minimum of 1000 and a maximum of 0, a scale of 500 is refused, while 1000 and 5000 are
  // drawn.
  if (IsLimitSet(info_.min_scale) && *scale < info_.min_scale) return false;
  return !IsLimitSet(info_.max_scale) || *scale <= info_.max_scale;
}

HRESULT CImageLayer::Draw(int16_t, IDisplay* display, ICancel* cancel) {
  if (!server_ || !IsDrawable(display)) return S_FALSE;

  server_->Draw(display);
  if (cancel && ServerInfo("LastDrawCanceled") == Variant::Bool(true)) cancel->put_bCancel(true);
  return S_OK;
}

HRESULT CImageLayer::GetLayerBound(D_RECT* bound, int32_t* valid) {
  if (!bound && valid) *valid = 0;
  // Without a server neither output is written, so a caller should start `valid` at 0, as
  // GroupLayerImpl::GetLayerBound does.
  if (!bound || !server_) return S_FALSE;

  server_->GetBound(&bound->xmin, &bound->ymin, &bound->xmax, &bound->ymax);
  return Give(valid, 1, S_OK);
}

HRESULT CImageLayer::AdjustZoomScale(IUnknown* transformation, double xmin, double ymin, double xmax, double ymax,
                                     bool by_mouse_wheel, bool restore) {
  // Not every server can adjust the zoom; one that lacks the interface is answered like no server.
  const auto zoom = server_.As<IAdjustZoom>();
  if (!zoom) return S_FALSE;

  zoom->AdjustZoomScale(transformation, xmin, ymin, xmax, ymax, by_mouse_wheel, restore);
  return S_OK;
}

HRESULT CImageLayer::Save(IStream* stream, bool clear_dirty) {
  // The record must hold the URL before it is written.
  StoreUrl(url_, info_);
  if (!stream || !WriteFields(*stream, info_, GbkText<kProgIdWidth>(server_prog_id_))) return S_FALSE;

  if (clear_dirty) modified_ = false;
  return S_OK;
}

HRESULT CImageLayer::Load(IStream* stream) {
  tag_LayerDispInfo record;
  std::string prog_id;
  // Reading into locals leaves the layer as it was when the stream ends early.
  if (!stream || !ReadFields(*stream, record, GbkText<kProgIdWidth>(prog_id))) return S_FALSE;

  info_ = std::move(record);
  server_prog_id_ = std::move(prog_id);
  if (!server_) server_ = CreateInstance<IMapServer>(server_prog_id_);
  // Comes after the server is made, since put_URL passes the URL on to it. Its S_FALSE is ignored,
  // so a layer without a server still loads.
  put_URL(StoredUrl(info_));
  return S_OK;
}

std::optional<std::string_view> CImageLayer::NodeWordOf(uint32_t state) const {
  if (!LayerStateWord(state)) return std::nullopt;
  // Every state that has a word, except invisible, is written as editable: a merely visible layer
  // becomes editable in the node.
  return LayerStateWord(state == kLayerInvisible ? kLayerInvisible : kLayerEditable);
}

HRESULT CImageLayer::Attach(CDataCenter* center, std::string_view node_url, int32_t check_url) {
  if (!OpenNode(center, node_url)) return S_FALSE;
  if (check_url) ExchangeDataUrl();

  if (const auto word = ReadNodeValue(kStateKey)) {
    // Any word that does not mean invisible makes the layer editable, whatever level it names.
    put_LayerState(LayerStateOfWord(*word) == kLayerInvisible ? kLayerInvisible : kLayerEditable);
  } else {
    // A node without a state takes over the layer's.
    WriteStateToNode();
  }
  ReadLayerScalesAndName(*this);
  return S_OK;
}

HRESULT CImageLayer::Detach(CDataCenter* center) {
  // The node is closed only after the base has detached; if that fails, it stays open with its
  // URL.
  if (IDcNodeItemImpl::Detach(center) != S_OK) return S_FALSE;

  node_.Close();
  node_url_.clear();
  return S_OK;
}

}  // namespace lumbra
