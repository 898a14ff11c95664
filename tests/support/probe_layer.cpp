/*
 * Implements a layer whose answers a test sets through public members, with helpers that build a
 * group, write its tree as text and log a document's events. Draw, ConnectData and Save consult
 * those members on each call, so a test can change the behaviour between calls.
 */
#include "tests/support/probe_layer.h"

#include "lumbra/document/class_ids.h"
#include "lumbra/document/layer/draw_gate.h"
#include "lumbra/document/tree/document_root.h"
#include "platform/object/class_registry.h"

namespace lumbra {
namespace {

const Module kModule{ClassOf<ProbeLayer>(CLSID_ProbeLayer)};

// Insertions and removals need only the first argument; any other event must bring a property and
// a value as well. A value without a text form shows as "?".
std::string Describe(DISPID event, std::span<const Variant> arguments) {
  const std::string item = PropertyOf(arguments[0].object().get(), kNameProperty).text();
  if (event == kItemInsertedEvent) return "+" + item;
  if (event == kItemRemovedEvent) return "-" + item;
  return item + ":" + arguments[1].text() + "=" + arguments[2].ToText().value_or("?");
}

}  // namespace

Ref<ProbeLayer> ProbeLayer::Named(std::string_view name) {
  const Ref<ProbeLayer> layer = Create();
  layer->put_LayerName(name);
  return layer;
}

HRESULT ProbeLayer::Draw(int16_t, IDisplay* display, ICancel* cancel) {
  // When the gate holds the layer back, on_draw is not called and no result is reported.
  if (!PassesDrawGate(info_, display)) return S_FALSE;
  ReportDrawResult(on_draw ? on_draw(*display) : int16_t{0}, cancel);
  return S_OK;
}

HRESULT ProbeLayer::GetLayerBound(D_RECT* out, int32_t* valid) {
  *valid = bound.has_value();
  return bound ? Give(out, *bound) : S_FALSE;
}

HRESULT ProbeLayer::ConnectData(int16_t* connected) {
  ++connections;
  return Give(connected, connects);
}

HRESULT ProbeLayer::Load(IStream* stream) {
  Reader reader(*stream);
  reader(info_, StoredAs<int8_t>(connects));
  // The payload has no stored length and takes all that remains, so it must stay the last thing
  // that Save writes.
  payload = reader.Bytes(reader.remaining());
  return OkOrFalse(reader.ok());
}

HRESULT ProbeLayer::Save(IStream* stream, bool) {
  // The chain stops at the first failure, so with `saves` off nothing is written and the modified
  // mark stays.
  if (!saves || !WriteFields(*stream, info_, StoredAs<int8_t>(connects)) || stream->Write(payload) != S_OK)
    return S_FALSE;
  return Keep(modified_, false);
}

HRESULT ProbeLayer::put_URL(std::string_view text) {
  // Kept even when the answer is S_FALSE, so a test can see which address was tried.
  url = text;
  return OkOrFalse(connects);
}

Ref<IGroupLayer> GroupOf(std::string_view name, const std::vector<Ref<IMapLayer>>& children) {
  const auto group = CreateInstance<IGroupLayer>(CLSID_GroupLayer);
  group->put_LayerName(name);
  for (const Ref<IMapLayer>& child : children) group->Add(child.get());
  return group;
}

std::string OutlineOf(IGroupLayer& group) {
  std::vector<std::string> names;
  for (const Ref<IMapLayer>& child : ChildLayersOf(group)) {
    // Only groups get brackets, so an empty group "G" reads "G()" and differs from a plain layer
    // "G".
    const auto inner = child.As<IGroupLayer>();
    names.push_back(LayerNameOf(*child) + (inner ? "(" + OutlineOf(*inner) + ")" : ""));
  }
  return Join(names, " ");
}

NoticeLog::NoticeLog(IUnknown* document)
    : subscription_(document, kHostDocumentEvents, [this](DISPID event, std::span<const Variant> arguments) {
        lines_.push_back(Describe(event, arguments));
      }) {}

}  // namespace lumbra
