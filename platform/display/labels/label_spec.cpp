/*
 * Splits a label specification into items and joins the items' values into the label's text.
 * Testing, counting and reading items all cut the specification to the same size first, so they
 * agree on where it ends. Delimiters are found before escapes are resolved, so an escaped one does
 * not split an item.
 */
#include "platform/display/labels/label_spec.h"

#include <algorithm>

#include "platform/object/text.h"
#include "platform/os/encoding.h"

namespace lumbra {
namespace {

constexpr size_t kLongestSpec = 128;
/// What "#0#" to "#3#" stand for.
constexpr std::string_view kEscaped = "{,|}";

/// The text of an item of the braced form, without its delimiters.
std::optional<std::string_view> ItemText(std::string_view spec, int index) {
  // Each pass drops the text through one opening delimiter: in "{A,b,c|,d,}" index 1 passes the
  // brace and then the bar, which leaves ",d,}".
  for (int item = 0; item <= index; ++item) {
    const size_t opening = spec.find_first_of("{|");
    if (opening == spec.npos) return std::nullopt;
    spec.remove_prefix(opening + 1);
  }

  const size_t closing = spec.find_first_of("|}");
  if (closing == spec.npos) return std::nullopt;
  return spec.substr(0, closing);
}

}  // namespace

bool IsBracedLabelSpec(std::string_view spec) {
  const std::string counted = CutToGbkSize(spec, kLongestSpec);
  return !(Contains(counted, "{") && Contains(counted, "}"));
}

int CountLabelItems(std::string_view spec) {
  if (spec.empty()) return 0;
  if (IsBracedLabelSpec(spec)) return 1;
  return 1 + static_cast<int>(std::ranges::count(CutToGbkSize(spec, kLongestSpec), '|'));
}

std::optional<tagQelLabelItem> GetLabelItem(std::string_view spec, int index) {
  if (index < 0 || index >= CountLabelItems(spec)) return std::nullopt;

  const std::string counted = CutToGbkSize(spec, kLongestSpec);
  const bool is_plain = IsBracedLabelSpec(spec);
  if (is_plain) return tagQelLabelItem{.field = counted};

  // The item is a view into `counted`, which must outlive it; the unescaped parts are copies.
  const std::optional<std::string_view> item = ItemText(counted, index);
  if (!item) return std::nullopt;
  const size_t first_comma = item->find(',');
  const size_t last_comma = item->rfind(',');
  // Equal when there is one comma or none. Commas beyond two fall to the field, so "a,b,c,d" has
  // the field "b,c".
  if (first_comma == last_comma) return std::nullopt;

  return tagQelLabelItem{UnescapeLabelPart(item->substr(0, first_comma)),
                         UnescapeLabelPart(item->substr(first_comma + 1, last_comma - first_comma - 1)),
                         UnescapeLabelPart(item->substr(last_comma + 1))};
}

std::string UnescapeLabelPart(std::string_view part) {
  constexpr size_t kEscapeSize = 3;

  std::string plain;
  while (!part.empty()) {
    const bool is_escape =
        part.size() >= kEscapeSize && part[0] == '#' && part[1] >= '0' && part[1] <= '3' && part[2] == '#';
    // The result is not scanned again, so an escape cannot form from replaced text, and a "#" that
    // starts no escape stays as it is.
    plain += is_escape ? kEscaped[part[1] - '0'] : part[0];
    part.remove_prefix(is_escape ? kEscapeSize : 1);
  }
  return plain;
}

std::vector<tagQelLabelItem> ParseLabelItems(std::string_view spec) {
  std::vector<tagQelLabelItem> items;
  for (int index = 0, count = CountLabelItems(spec); index < count; ++index) {
    if (std::optional<tagQelLabelItem> item = GetLabelItem(spec, index)) items.push_back(std::move(*item));
  }
  return items;
}

std::string ComposeLabel(const std::vector<tagQelLabelItem>& items,
                         const std::function<std::optional<std::string>(size_t item)>& value_of) {
  std::vector<std::string> parts;
  for (size_t i = 0; i < items.size(); ++i) {
    // The index counts the given items. A list from `ParseLabelItems` has lost its malformed ones,
    // so the index can differ from the position in the specification.
    if (const std::optional<std::string> value = value_of(i))
      parts.push_back(items[i].prefix + *value + items[i].suffix);
  }
  return Join(parts, " / ");
}

}  // namespace lumbra
