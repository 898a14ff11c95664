#pragma once

#include <string_view>

namespace lumbra {

// The node keys of a layer's custom renderer: its prog ID, and its settings as text.
inline constexpr std::string_view kCustomRendererKey = "CustomRenderPrgID";
inline constexpr std::string_view kCustomRendererSettingsKey = "CustomRenderInfo";

struct IDocumentItem;
class NodeLink;

/// Gives a simple-feature layer the display options that its node holds, as the properties of the same names.
///
/// A symbol is copied into the record that the property of its name points to. The layer publishes these as
/// `Variant::Address` of a `PNTSYMBOL_INFOstruct`, `LINSTYLE_INFOstruct` or `PATTERN_INFOstruct`.
void ReadDisplaySettings(const NodeLink& node, IDocumentItem& layer);

}  // namespace lumbra
