#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/feature_symbols.h"

namespace lumbra {

class Reader;
class Writer;

enum class ThemeValueType : int16_t { kInteger = 1, kReal = 2, kText = 4, kInteger64 = 8, kDate = 16, kTime = 32 };

/// Such values are compared as texts, and the others as numbers.
constexpr bool IsWrittenAsText(ThemeValueType type) {
  return type == ThemeValueType::kText || type == ThemeValueType::kDate || type == ThemeValueType::kTime;
}

/// A range is written "low~high" and holds low <= value < high.
enum class ThemeValueKind : int16_t { kSingleValues = 1, kRanges = 2 };

/// An attribute field by which features are told apart, and the values or ranges that it is compared with.
struct ThemeField {
  std::string name;
  /// The field's name in double quotes.
  std::string expression;
  ThemeValueType type = ThemeValueType::kText;
  ThemeValueKind kind = ThemeValueKind::kSingleValues;
  std::vector<std::string> values;
};

/// How the features of one item look.
struct ThemeItemInfo {
  /// The item's value of each field, joined by commas.
  std::string value;
  std::string caption;
  bool visible = true;
  FeatureSymbols symbols;
};

/// The display scales at which an item's features and their labels show.
struct ThemeItemRange {
  double min_scale = 0;
  /// 0 for no limit.
  double max_scale = 0;
  double min_label_scale = 0;
  double max_label_scale = 0;

  bool Shows(double scale) const {
    return min_scale <= max_scale && (max_scale <= 0 || (min_scale <= scale && scale <= max_scale));
  }
  /// From the minimum up to, not including, the maximum; always when the two are the same.
  bool ShowsLabels(double scale) const;
};

struct ThemeItem {
  ThemeItemInfo info;
  ThemeItemRange range;
};

/// Sorts features into items by their attributes. There is an item for each combination of the fields' values, the last
/// field's running fastest, and after them one for all other features. An item that was never set has no symbols, and
/// its features keep their own.
class Classification {
 public:
  const std::vector<ThemeField>& fields() const { return fields_; }
  void AddField(ThemeField field);
  /// False when there is no such field. With several fields, add all values before setting items.
  bool AddValue(std::string_view field_name, std::string_view value);

  /// Without the item of other values, whose index this is.
  size_t item_count() const;
  /// Null for an item that was never set.
  const ThemeItem* item(size_t index) const;
  /// The item to change, set from now on; null beyond the item of other values.
  ThemeItem* EditItem(size_t index);
  /// The item's value of each field, joined by commas.
  std::string ValueText(size_t index) const;

  friend void Transfer(Reader& reader, Classification& classification);
  friend void Transfer(Writer& writer, Classification& classification);

 private:
  std::vector<ThemeField> fields_;
  std::vector<std::optional<ThemeItem>> items_;
};

}  // namespace lumbra
