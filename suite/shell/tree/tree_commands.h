#pragma once

#include <string_view>

// The commands that a project's tree follows. Each is a value set on a node: the centre tells its observers and keeps
// nothing.

namespace lumbra {

/// Keeps the tree from following the changes under the node, one lock for each, until as many unlocks have come.
inline constexpr std::string_view kLockTreeCommand = "_LOCK";
inline constexpr std::string_view kUnlockTreeCommand = "_UNLOCK";
/// Selects the node's item and gives the tree the focus.
inline constexpr std::string_view kFocusTreeCommand = "_SETFOCUS";
/// Selects the node's item and opens its name for editing.
inline constexpr std::string_view kEditLabelTreeCommand = "_EDITLABEL";
/// Asks for the state whose word is the value, as a click on the node's state does.
inline constexpr std::string_view kToggleStateTreeCommand = "_TOGGLESTATE";
/// Tell that a new node was placed beside the sibling its value names, that it is ready, and that a group was sorted.
inline constexpr std::string_view kAdjustTreeCommand = "_DJUST";
inline constexpr std::string_view kUpdateTreeCommand = "_UPDATE";
inline constexpr std::string_view kSortedTreeCommand = "_SORTED";

}  // namespace lumbra
