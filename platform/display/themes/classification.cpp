/*
 * Keeps the items of a classification in one flat list, indexed by the combination of field
 * values, and reads and writes it as a block of fields followed by items. `item_count` gives the
 * size of that index space and also the index of the item for other values, so adding a value
 * shifts that item. `ValueText` turns an index back into values. The list may be shorter than the
 * index space, and a missing or empty entry is an item that was never set.
 */
#include "platform/display/themes/classification.h"

#include <algorithm>
#include <cmath>

#include "platform/object/text.h"
#include "platform/storage/archive.h"

namespace lumbra {
namespace {

/// Keeps the product of many fields' value counts from overflowing, and a damaged file from exhausting memory.
constexpr size_t kMostItems = 1 << 20;

}  // namespace

bool ThemeItemRange::ShowsLabels(double scale) const {
  constexpr double kNarrowest = 1e-6;
  return std::abs(max_label_scale - min_label_scale) < kNarrowest ||
         (min_label_scale <= scale && scale < max_label_scale);
}

void Classification::AddField(ThemeField field) { fields_.push_back(std::move(field)); }

bool Classification::AddValue(std::string_view field_name, std::string_view value) {
  const auto field =
      std::ranges::find_if(fields_, [&](const ThemeField& f) { return EqualsNoCase(f.name, field_name); });
  if (field == fields_.end()) return false;

  // The item of other values stays the last one.
  std::optional<ThemeItem> other;
  // With three values the other item sits at 3 and must move to 4. The swap leaves slot 3 unset
  // for the new value.
  if (item(item_count())) other.swap(items_[item_count()]);
  field->values.emplace_back(value);
  if (other) *EditItem(item_count()) = *other;
  return true;
}

size_t Classification::item_count() const {
  size_t count = fields_.empty() ? 0 : 1;
  // Capping after each field keeps the next product small. Fields of 3 and 4 values give 12, and a
  // field without values gives 0.
  for (const ThemeField& field : fields_) count = std::min(count * field.values.size(), kMostItems);
  return count;
}

const ThemeItem* Classification::item(size_t index) const {
  return index < items_.size() && items_[index] ? &*items_[index] : nullptr;
}

// Growing the list can move its items, so a pointer from an earlier call must not be kept across
// this one or `AddValue`.
ThemeItem* Classification::EditItem(size_t index) {
  if (index > item_count()) return nullptr;

  if (index >= items_.size()) items_.resize(index + 1);
  // The value text is filled in only when the item is first set; later calls leave it as it is.
  if (!items_[index]) items_[index].emplace().info.value = ValueText(index);
  return &*items_[index];
}

std::string Classification::ValueText(size_t index) const {
  // An index that passes also proves that no field is without values, so the divisions below never
  // meet a zero.
  if (index >= item_count()) return {};

  std::vector<std::string> values(fields_.size());
  // Works like the digits of a number, last field first. With fields of 2 and 3 values, index 4
  // gives 4 % 3 = 1 and then 1 % 2 = 1, the second value of both.
  for (size_t i = fields_.size(); i-- > 0; index /= fields_[i].values.size()) {
    values[i] = fields_[i].values[index % fields_[i].values.size()];
  }
  return Join(values, ",");
}

// Gives a bare string a `Transfer` of its own, so that a list of them can be stored as counted
// texts.
struct StoredValue {
  std::string text;
};

template <class Archive>
void Transfer(Archive& ar, StoredValue& value) {
  ar(CountedText(value.text));
}

template <class Archive>
void Transfer(Archive& ar, ThemeField& field) {
  std::vector<StoredValue> values;
  for (const std::string& value : field.values) values.push_back({value});

  ar(CountedText(field.name), CountedText(field.expression), field.type, field.kind, CountedList(values));

  if constexpr (Archive::kReading) {
    for (StoredValue& value : values) field.values.push_back(std::move(value.text));
  }
}

template <class Archive>
void Transfer(Archive& ar, std::optional<ThemeItem>& item) {
  bool present = item.has_value();
  ar(StoredAs<uint8_t>(present));
  // An unset item takes up just its presence byte.
  if (!present) return;

  auto& [info, range] = item ? *item : item.emplace();
  ar(CountedText(info.value), CountedText(info.caption), StoredAs<uint8_t>(info.visible));
  ar(info.symbols.point, info.symbols.line, info.symbols.region);
  ar(range.min_scale, range.max_scale, range.min_label_scale, range.max_label_scale);
}

void Transfer(Reader& reader, Classification& classification) {
  reader(CountedList(classification.fields_));

  const auto count = reader.Read<uint32_t>();
  // The limit comes from the fields just read, so they must precede the items; the extra one is
  // the item of other values.
  if (count > classification.item_count() + 1) return reader.Fail();
  classification.items_.clear();
  while (classification.items_.size() < count && reader.ok()) Transfer(reader, classification.items_.emplace_back());
}

void Transfer(Writer& writer, Classification& classification) {
  writer(CountedList(classification.fields_), static_cast<uint32_t>(classification.items_.size()));
  for (std::optional<ThemeItem>& item : classification.items_) Transfer(writer, item);
}

}  // namespace lumbra
