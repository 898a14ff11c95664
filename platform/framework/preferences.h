#pragma once

#include <cstdint>
#include <vector>

namespace lumbra {

/// The user's choices that layers follow.
struct Preferences {
  /// A rectangle selects only what lies wholly inside it, not all that it touches.
  bool select_contained_only = false;
  /// The attribute fields, by index, that a tooltip shows.
  std::vector<int32_t> tooltip_fields;
};

/// The preferences of the process. Only the user-interface thread changes them.
Preferences& CurrentPreferences();

}  // namespace lumbra
