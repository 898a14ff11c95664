#include "platform/display/themes/classifier.h"

#include <algorithm>
#include <cmath>

namespace lumbra {

Classifier::Classifier(const Classification& classification)
    : fields_(classification.fields().begin(), classification.fields().end()), other_(classification.item_count()) {}

size_t Classifier::IndexOf(const CRecord& record, std::span<const int16_t> columns) const {
  size_t index = 0;
  for (size_t i = 0; i < fields_.size(); ++i) {
    const std::optional<size_t> position = fields_[i].Find(record.Get(columns[i]));
    if (!position) return other_;
    index = index * fields_[i].value_count() + *position;
  }
  return std::min(index, other_);
}

Classifier::FieldIndex::FieldIndex(const ThemeField& field)
    : textual_(IsWrittenAsText(field.type)),
      ranged_(field.kind == ThemeValueKind::kRanges),
      value_count_(field.values.size()) {
  for (size_t position = 0; position < field.values.size(); ++position) {
    if (ranged_) {
      AddRange(field.values[position], position);
    } else if (const std::optional<Key> key = KeyOf(field.values[position])) {
      positions_[*key] = position;
    }
  }
}

std::optional<size_t> Classifier::FieldIndex::Find(const FieldValue& value) const {
  const std::optional<Key> key = KeyOf(value);
  if (!key) return std::nullopt;
  if (ranged_) return RangeAt(*key);

  const auto found = positions_.find(*key);
  return found != positions_.end() ? found->second : std::nullopt;
}

std::optional<Classifier::Key> Classifier::FieldIndex::KeyOf(const FieldValue& value) const {
  if (textual_) return TextOf(value);

  const std::optional<double> number = NumberOf(value);
  if (!number || std::isnan(*number)) return std::nullopt;
  return *number;
}

void Classifier::FieldIndex::AddRange(std::string_view range, size_t position) {
  const size_t tilde = range.find('~');
  if (tilde == range.npos) return;
  const std::optional<Key> low = KeyOf(std::string(range.substr(0, tilde)));
  const std::optional<Key> high = KeyOf(std::string(range.substr(tilde + 1)));
  if (!low || !high || *low >= *high) return;

  const auto end = positions_.insert_or_assign(*high, RangeAt(*high)).first;
  positions_.erase(positions_.lower_bound(*low), end);
  positions_[*low] = position;
}

std::optional<size_t> Classifier::FieldIndex::RangeAt(const Key& key) const {
  const auto next = positions_.upper_bound(key);
  return next == positions_.begin() ? std::nullopt : std::prev(next)->second;
}

}  // namespace lumbra
