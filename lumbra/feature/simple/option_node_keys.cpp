// How the display options are written to a layer's configuration node.

#include <algorithm>

#include "common/utility/strings.h"
#include "lumbra/document/node/display_settings.h"
#include "lumbra/document/node/node_link.h"
#include "lumbra/document/node/symbol_text.h"
#include "lumbra/feature/simple/display_options.h"
#include "platform/object/text.h"
#include "platform/os/encoding.h"

namespace lumbra {
namespace {

using NodeText = std::optional<std::string>;

// Like the other text functions, this reads the value without testing its type. The match against
// the table's type column in WriteDisplaySettingToNode has to come first.
NodeText NumberText(const Variant& value) { return std::to_string(value.integer()); }

NodeText ScaleText(const Variant& value) { return CTFormatString("%f", value.real()); }

NodeText SwitchText(const Variant& value) { return std::string(FormatNodeFlag(IsSwitchedOn(value))); }

// Text for 0 and 1 passes through, and every other integer becomes "2", so 7 and -1 are both
// written as "2".
NodeText FillText(const Variant& value) { return value.integer() == 0 ? "0" : value.integer() == 1 ? "1" : "2"; }

// The formatter is a template argument, so each instance is a plain function that fits the table's
// function pointer. A null record address gives no text, and the key is then not written.
template <class Record, std::string (*Format)(const Record&)>
NodeText SymbolText(const Variant& value) {
  const Record* record = value.address<const Record>();
  return record ? NodeText(Format(*record)) : std::nullopt;
}

constexpr auto PointText = SymbolText<PNTSYMBOL_INFOstruct, FormatPointInfo>;
constexpr auto LineText = SymbolText<LINSTYLE_INFOstruct, FormatLineInfo>;
constexpr auto RegionText = SymbolText<PATTERN_INFOstruct, FormatRegionInfo>;

/// Whether the node gets the key as written here, or the name as the caller spelled it.
enum class KeyCase { kOurs, kCallers };

struct NodeOption {
  std::string_view key;
  VarType type;
  NodeText (*text)(const Variant& value);
  KeyCase key_case = KeyCase::kOurs;
};

constexpr auto kCallers = KeyCase::kCallers;

// The symbol rows expect VT_I4 because their value is read as the address of a record, not as a
// number.
constexpr NodeOption kNodeOptions[] = {
    {kTransparencyProperty, VT_I2, NumberText},
    {kSparePointSwitch, VT_BOOL, SwitchText, kCallers},
    {kSparePointProperty, VT_I4, PointText},
    {kSpareLineSwitch, VT_BOOL, SwitchText, kCallers},
    {kSpareLineProperty, VT_I4, LineText},
    {kSpareRegionSwitch, VT_BOOL, SwitchText, kCallers},
    {kSpareRegionProperty, VT_I4, RegionText},
    {kRegionFillProperty, VT_I2, FillText, kCallers},
    {kRegionBorderProperty, VT_I4, LineText},
    {kDirectionSwitch, VT_BOOL, SwitchText, kCallers},
    {kDirectionLineProperty, VT_I4, LineText},
    {kNoSymbolsSwitch, VT_BOOL, SwitchText, kCallers},
    {kNoSymbolsScaleProperty, VT_R8, ScaleText, kCallers},
    {kConstantSizeSwitch, VT_BOOL, SwitchText, kCallers},
    {kConstantSizeScaleProperty, VT_R8, ScaleText, kCallers},
};

// A value that holds no ICustomRender object leaves both renderer keys as they are.
void WriteRenderer(NodeLink& node, const Variant& value) {
  const auto renderer = value.type() == VT_UNKNOWN ? value.object().As<ICustomRender>() : nullptr;
  if (!renderer) return;

  const StoredRenderer stored = StoredRenderer::Of(renderer.get());
  // The settings end at their first NUL, or at the end of the buffer if there is none: "ab", NUL,
  // "c" is written as "ab".
  const auto end = std::ranges::find(stored.settings, '\0');
  node.WriteNodeValue(kCustomRendererKey, stored.prog_id);
  node.WriteNodeValue(kCustomRendererSettingsKey, FromGbk({stored.settings.begin(), end}));
}

}  // namespace

// The renderer is handled apart from the table because it fills two keys. A name that is not in
// the table, or whose value has another type than its row, writes nothing.
void WriteDisplaySettingToNode(NodeLink& node, std::string_view name, const Variant& value) {
  if (EqualsNoCase(name, kCustomRenderProperty)) return WriteRenderer(node, value);

  for (const NodeOption& option : kNodeOptions) {
    if (value.type() != option.type || !EqualsNoCase(name, option.key)) continue;
    // Names match whatever their case, so the caller's spelling may differ from the table's, and
    // the row decides which of the two becomes the key.
    const std::string_view key = option.key_case == KeyCase::kCallers ? name : option.key;
    if (const NodeText text = option.text(value)) node.WriteNodeValue(key, *text);
  }
}

}  // namespace lumbra
