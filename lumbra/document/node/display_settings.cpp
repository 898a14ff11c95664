/*
 * Walks a table that pairs each display key with a converter, reads the key's text from the node,
 * and passes it on to the layer property of the same name. A key that the node lacks leaves the
 * layer as it was. Numbers and switches go through `SetProperty`, while symbols are parsed
 * straight into records whose addresses the layer publishes. The custom renderer comes last, since
 * it is built from two node keys instead of one.
 */
#include "lumbra/document/node/display_settings.h"

#include <algorithm>

#include "lumbra/document/node/node_link.h"
#include "lumbra/document/node/symbol_text.h"
#include "lumbra/document/tree/property_names.h"
#include "platform/display/custom_render.h"
#include "platform/framework/document_item.h"
#include "platform/geometry/symbols.h"
#include "platform/object/class_registry.h"
#include "platform/os/encoding.h"

namespace lumbra {
namespace {

void ApplyTransparency(IDocumentItem& layer, std::string_view key, std::string_view text) {
  layer.SetProperty(key, Variant::I2(static_cast<int16_t>(LeadingInteger(text))));
}

// Only the word TRUE switches on, in any case and with blanks around it; "1" gives false.
void ApplySwitch(IDocumentItem& layer, std::string_view key, std::string_view text) {
  layer.SetProperty(key, Variant::Bool(EqualsNoCase(Trim(text), FormatNodeFlag(true))));
}

// The trimmed text is compared whole: "2" gives 2, while "02", "3" and empty text give 0.
void ApplyFillType(IDocumentItem& layer, std::string_view key, std::string_view text) {
  const std::string_view type = Trim(text);
  layer.SetProperty(key, Variant::I2(type == "1" ? 1 : type == "2" ? 2 : 0));
}

template <class Record, void (*Parse)(std::string_view, Record*)>
void ApplySymbol(IDocumentItem& layer, std::string_view key, std::string_view text) {
  if (auto* record = PropertyOf(&layer, key).address<Record>()) {
    *record = {};
    // The parser leaves fields that the text omits, so without the reset above, values of the
    // layer's previous symbol would mix with the new one.
    Parse(text, record);
  }
}

constexpr auto ApplyPoint = ApplySymbol<PNTSYMBOL_INFOstruct, ParsePointInfo>;
constexpr auto ApplyLine = ApplySymbol<LINSTYLE_INFOstruct, ParseLineInfo>;
constexpr auto ApplyRegion = ApplySymbol<PATTERN_INFOstruct, ParseRegionInfo>;

struct DisplayKey {
  std::string_view key;
  void (*apply)(IDocumentItem& layer, std::string_view key, std::string_view text);
};

constexpr DisplayKey kDisplayKeys[] = {
    {kTransparencyProperty, ApplyTransparency},
    {kSparePointSwitch, ApplySwitch},
    {kSparePointProperty, ApplyPoint},
    {kSpareLineSwitch, ApplySwitch},
    {kSpareLineProperty, ApplyLine},
    {kSpareRegionSwitch, ApplySwitch},
    {kSpareRegionProperty, ApplyRegion},
    {kRegionFillProperty, ApplyFillType},
    {kRegionBorderProperty, ApplyLine},
    {kDirectionSwitch, ApplySwitch},
    {kDirectionLineProperty, ApplyLine},
};

void ReadCustomRender(const NodeLink& node, IDocumentItem& layer) {
  const std::optional<std::string> prog_id = node.ReadNodeValue(kCustomRendererKey);
  const auto renderer = prog_id ? CreateInstance<ICustomRender>(*prog_id) : nullptr;
  if (!renderer) return;

  if (const auto text = node.ReadNodeValue(kCustomRendererSettingsKey)) {
    RenderInfo info{};
    // The copy itself does not check the room in `info`, so it relies on the size limit given to
    // `ToGbk`.
    std::ranges::copy(ToGbk(*text, info.size()), info.begin());
    renderer->put_RenderInfo(info);
  }
  // Published after its settings are in, so the layer receives a renderer that is already
  // configured.
  layer.SetProperty(kCustomRenderProperty, Variant::Unknown(renderer.get()));
}

}  // namespace

void ReadDisplaySettings(const NodeLink& node, IDocumentItem& layer) {
  for (const DisplayKey& setting : kDisplayKeys) {
    if (const auto text = node.ReadNodeValue(setting.key)) setting.apply(layer, setting.key, *text);
  }
  ReadCustomRender(node, layer);
}

}  // namespace lumbra
