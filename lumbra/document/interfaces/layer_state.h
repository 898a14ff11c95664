#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace lumbra {

// The levels of a layer's state. Each includes the bits of those before it. A state may also be any other number.
inline constexpr uint32_t kLayerInvisible = 0;
inline constexpr uint32_t kLayerVisible = 1;
inline constexpr uint32_t kLayerSelectable = 3;
inline constexpr uint32_t kLayerEditable = 7;
inline constexpr uint32_t kLayerActive = 15;
inline constexpr uint32_t kLayerCached = 31;
/// The state of a layer whose server refused its login.
inline constexpr uint32_t kLayerLoginRefused = 0xFFFFFFFF;

constexpr bool HasLevel(uint32_t state, uint32_t level) { return (state & level) == level; }

/// The state with `level` switched on, or capped at the level below it. Switching off visibility gives 0.
constexpr uint32_t WithLevel(uint32_t state, uint32_t level, bool on) {
  const uint32_t below = level >> 1;
  if (on) return state | level;
  return state > below ? below : state;
}

/// As `WithLevel` for selectability, except that switching it off leaves a state below the selectable level as it is.
/// The layers over CAD and annotation classes switch so.
constexpr uint32_t WithSelectableLevel(uint32_t state, bool on) {
  if (on) return state | kLayerSelectable;
  return state >= kLayerSelectable ? kLayerVisible : state;
}

/// "UNVISIBLE", "VISIBLE", "SELECTABLE", "EDITABLE" or "ACTIVE". Other states have no word.
std::optional<std::string_view> LayerStateWord(uint32_t state);
/// Ignores case.
std::optional<uint32_t> LayerStateOfWord(std::string_view word);

}  // namespace lumbra
