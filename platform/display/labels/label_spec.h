#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A label specification is one field name, or items in braces: "{DN,管径,mm|,材质,}". An item is prefix, field and
// suffix; "#0#" to "#3#" stand for "{", ",", "|" and "}" inside them. Only the first 128 GBK bytes count.

namespace lumbra {

struct tagQelLabelItem {
  std::string prefix;
  std::string field;
  std::string suffix;

  friend bool operator==(const tagQelLabelItem&, const tagQelLabelItem&) = default;
};

/// Despite its name, true for the plain form and for an empty text.
bool IsBracedLabelSpec(std::string_view spec);
/// Malformed items count too.
int CountLabelItems(std::string_view spec);
std::optional<tagQelLabelItem> GetLabelItem(std::string_view spec, int index);
std::string UnescapeLabelPart(std::string_view part);
/// The items that are well formed.
std::vector<tagQelLabelItem> ParseLabelItems(std::string_view spec);

/// Prefix, value and suffix of each item, joined by " / ". `value_of` is given the item's index, and answers nothing
/// for an item to leave out.
std::string ComposeLabel(const std::vector<tagQelLabelItem>& items,
                         const std::function<std::optional<std::string>(size_t item)>& value_of);

}  // namespace lumbra
