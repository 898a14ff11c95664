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
/// VT_BOOL: whether a group is unfolded in the tree.
inline constexpr std::string_view kExpandTreeItemProperty = "ExpandTreeItem";

}  // namespace lumbra
