#pragma once

#include <string_view>

// The names of document properties that several classes use. Case does not matter to the bag, but a notice carries the
// name as it was given.

namespace lumbra {

inline constexpr std::string_view kNameProperty = "NAME";
inline constexpr std::string_view kUrlProperty = "URL";
/// Reads as the word of a layer's state, and may be set to a word or a VT_I4 number.
inline constexpr std::string_view kStateProperty = "STATE";
/// Announced as VT_UI4 before the state changes.
inline constexpr std::string_view kOldStateProperty = "OLD_STATE";

/// The path of the document's file, given to each layer before it loads.
inline constexpr std::string_view kDocumentPathProperty = "COMFILEPATH";
/// The address of the `IStorage` that holds a layer's stream. It is there only while the layer saves or loads.
inline constexpr std::string_view kStoragePointProperty = "STORAGEPOINT";
// A layer's own settings, by their names as properties.
inline constexpr std::string_view kMinScaleProperty = "MinScale";
inline constexpr std::string_view kMaxScaleProperty = "MaxScale";
inline constexpr std::string_view kSymbolScaleProperty = "SymbolScale";
inline constexpr std::string_view kSymbolFlagProperty = "DispSymbolFlag";

/// VT_BOOL: whether a group is unfolded in the tree.
inline constexpr std::string_view kExpandTreeItemProperty = "ExpandTreeItem";

// The display options of a layer of simple features. A spare symbol's record property holds the record's address, and
// counts while its switch is on; so does a scale.
inline constexpr std::string_view kTransparencyProperty = "TRANSPARENT";
inline constexpr std::string_view kRegionFillProperty = "REGFILLTYPE";
inline constexpr std::string_view kRegionBorderProperty = "REGBORDERLININFO";
inline constexpr std::string_view kSparePointSwitch = "BUSESPAREPNT";
inline constexpr std::string_view kSparePointProperty = "SPAREPNTINFO";
inline constexpr std::string_view kSpareLineSwitch = "BUSESPARELIN";
inline constexpr std::string_view kSpareLineProperty = "SPARELININFO";
inline constexpr std::string_view kSpareRegionSwitch = "BUSESPAREREG";
inline constexpr std::string_view kSpareRegionProperty = "SPAREREGINFO";
inline constexpr std::string_view kDirectionSwitch = "BDISPLINDIRECTION";
inline constexpr std::string_view kDirectionLineProperty = "DIRECTIONLININFO";
inline constexpr std::string_view kNoSymbolsSwitch = "USENOSYMBOLDRAW";
inline constexpr std::string_view kNoSymbolsScaleProperty = "SCALENOSYMBOLDRAW";
inline constexpr std::string_view kConstantSizeSwitch = "USECONSTSYMBOLSIZE";
inline constexpr std::string_view kConstantSizeScaleProperty = "CONSTSYBOLSIZE";
/// The property of a layer, and the option of a display, that holds the custom renderer.
inline constexpr std::string_view kCustomRenderProperty = "CustomRenderInterface";

}  // namespace lumbra
