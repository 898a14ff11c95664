#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "platform/display/themes/classification.h"
#include "platform/geodb/records/record.h"

namespace lumbra {

/// Finds the item of a feature by its values, at a cost that hardly grows with the number of items. Of two items that
/// both fit, the later holds.
class Classifier {
 public:
  explicit Classifier(const Classification& classification);

  /// `columns` tells where each field is in `record`. Answers the item of other values when no item fits.
  size_t IndexOf(const CRecord& record, std::span<const int16_t> columns) const;

 private:
  using Key = std::variant<double, std::string>;

  /// The values of one field. For ranges, an entry holds from its key up to the next.
  class FieldIndex {
   public:
    explicit FieldIndex(const ThemeField& field);

    size_t value_count() const { return value_count_; }
    std::optional<size_t> Find(const FieldValue& value) const;

   private:
    std::optional<Key> KeyOf(const FieldValue& value) const;
    void AddRange(std::string_view range, size_t position);
    std::optional<size_t> RangeAt(const Key& key) const;

    bool textual_;
    bool ranged_;
    size_t value_count_;
    std::map<Key, std::optional<size_t>> positions_;
  };

  std::vector<FieldIndex> fields_;
  size_t other_;
};

}  // namespace lumbra
