/*
 * Translates layer states to words and back through one table, so a state written as a word reads
 * back as the same number.
 */
#include "lumbra/document/interfaces/layer_state.h"

#include "platform/object/text.h"

namespace lumbra {
namespace {

struct StateWord {
  uint32_t state;
  std::string_view word;
};

constexpr StateWord kStateWords[] = {
    {kLayerInvisible, "UNVISIBLE"}, {kLayerVisible, "VISIBLE"}, {kLayerSelectable, "SELECTABLE"},
    {kLayerEditable, "EDITABLE"},   {kLayerActive, "ACTIVE"},
};

}  // namespace

std::optional<std::string_view> LayerStateWord(uint32_t state) {
  for (const StateWord& known : kStateWords) {
    if (known.state == state) return known.word;
  }
  // A state between two levels, such as 5, ends here, and so does the cached level 31.
  return std::nullopt;
}

std::optional<uint32_t> LayerStateOfWord(std::string_view word) {
  for (const StateWord& known : kStateWords) {
    if (EqualsNoCase(known.word, word)) return known.state;
  }
  return std::nullopt;
}

}  // namespace lumbra
