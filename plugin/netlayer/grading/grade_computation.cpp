/*
 * Works out the entries of a grading from the data of the feature classes. `ComputeGrades` clears
 * the old entries and then takes one of three ways: fixed edges for a diameter field, even
 * segments over the field's range, or an entry for each distinct value. Styles are topped up last,
 * when the entries are known. A refusal returns before that, with the entries empty and the styles
 * untouched.
 */
#include "plugin/netlayer/grading/grade_computation.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "common/data/fields/layering_task.h"
#include "platform/display/driver/color_library.h"
#include "platform/geodb/classes/feature_classes.h"
#include "platform/object/text.h"
#include "plugin/netlayer/grading/grade_colors.h"

namespace lumbra {
namespace {

using Classes = std::span<CSFeatureCls* const>;

// Inclusive: 256 values pass and 257 are refused.
constexpr size_t kMostDistinctValues = 256;
constexpr double kBooleanScale = 0.1;

// ---- Segments

/// What edges are rounded down to, so that they have about two digits. Nothing for small values or a narrow range.
std::optional<double> RoundingUnit(const ValueRange& range, int32_t segments) {
  // Counts the digits of the maximum: 875 gives 3 and so a unit of 10, while exactly 100 still
  // gives 2 and no rounding.
  int digits = 1;
  while (range.maximum / std::pow(10.0, digits) > 1) ++digits;

  const double unit = std::pow(10.0, digits - 2);
  return digits > 2 && segments * unit < range.maximum - range.minimum ? std::optional(unit) : std::nullopt;
}

/// Towards zero, and to the nearest limit from beyond the type's range.
template <class Integer>
Integer Truncate(double number) {
  using Limits = std::numeric_limits<Integer>;
  // The highest `int64_t` becomes 2^63 as a double, which no longer fits the type, so equality
  // must be caught here before the cast. A NaN fails both comparisons and gives the lowest limit.
  if (number >= static_cast<double>(Limits::max())) return Limits::max();
  return number > static_cast<double>(Limits::min()) ? static_cast<Integer>(number) : Limits::min();
}

// The casts do not limit the number to the narrower type, so it must already lie in the field's
// range.
Variant WholeValue(int64_t number, FieldType type) {
  if (type == FieldType::kByte) return Variant::UI1(static_cast<uint8_t>(number));
  if (type == FieldType::kShort) return Variant::I2(static_cast<int16_t>(number));
  if (type == FieldType::kLong) return Variant::I4(static_cast<int32_t>(number));
  return Variant::I8(number);
}

Variant EdgeValue(double edge, FieldType type) {
  if (IsWholeNumberField(type)) return WholeValue(Truncate<int64_t>(edge), type);
  if (type == FieldType::kFloat) return Variant::R4(static_cast<float>(edge));
  return IsNumberField(type) ? Variant::R8(edge) : Variant();
}

/// Each grade appears ten times closer in than the one before it, and the last at scale 1.
void DivideEvenly(Grades& grades, const ValueRange& range) {
  // Despite its name, `segment_count` counts the edges; they bound one segment more. A range of 0
  // to 875 with 4 edges has a step of 175 and a unit of 10, so the ascending edges are 170, 350,
  // 520 and 700, at the scales 0.001, 0.01, 0.1 and 1.
  const int32_t edges = grades.segment_count;
  const double step = (range.maximum - range.minimum) / (edges + 1);
  const std::optional<double> unit = RoundingUnit(range, edges + 1);

  for (int32_t i = 1; i <= edges; ++i) {
    double edge = grades.order == BySegmentAsc ? range.minimum + i * step : range.maximum - i * step;
    // `RoundingUnit` gives a unit only when it is smaller than a step, so rounding down neither
    // merges two edges nor takes one below the minimum.
    if (unit) edge = std::floor(edge / *unit) * *unit;
    grades.entries.push_back({EdgeValue(edge, grades.field.type), std::pow(10.0, i - edges)});
  }
}

void ApplyDiameterPreset(Grades& grades) {
  constexpr struct {
    COLORREF color;
    float width;
  } kLooks[] = {{RGB(173, 89, 135), 2}, {RGB(91, 174, 189), 1}, {RGB(150, 150, 150), 0.5}};

  grades.order = BySegmentDesc;
  grades.entries = {{Variant::Int(300), 0.5}, {Variant::Int(80), 2}};
  grades.segment_count = static_cast<int32_t>(grades.entries.size());
  // Styles that the grades already have are kept; the preset then sets just the edges and the
  // order.
  if (!grades.styles.empty()) return;

  // Two edges make three rows, hence three looks, starting with the largest diameters because the
  // order is descending.
  for (const auto& [color, width] : kLooks) {
    grades.styles.push_back(NewGradeStyle(GetColorNoByCOLORREF(color)));
    grades.styles.back().outpenw0 = width;
  }
}

// ---- One grade for each value

/// Of texts that differ only in case, the first met stands for all.
using DistinctValues = std::set<std::string, LessNoCase>;

std::string TooManyValues(std::string_view whose, size_t count) {
  return fmt::format("分级数量不能大于 {0}\n{1}不同值总数为 {2}, 超出最大分级数量 {0}。", kMostDistinctValues, whose,
                     count);
}

std::optional<std::string> GetFieldDistinctValues(Classes classes, std::string_view field, DistinctValues& all) {
  for (CSFeatureCls* const cls : classes) {
    CQelDataLayeringTask task;
    std::vector<std::string> own;
    if (!task.SetLayeringData(cls) || !task.GetExistFldVal(field, own)) continue;
    // Each class is checked by itself before it is merged, and the union again at the end: two
    // classes of 200 values that share 100 pass singly, but their 300 together are refused.
    if (own.size() > kMostDistinctValues) return TooManyValues(fmt::format("\"{}\" 的", field), own.size());
    all.insert(own.begin(), own.end());
  }
  return all.size() > kMostDistinctValues ? std::optional(TooManyValues("", all.size())) : std::nullopt;
}

void ListTexts(Grades& grades, const DistinctValues& values) {
  std::vector<std::string> texts(values.begin(), values.end());
  std::ranges::sort(texts, ListsBefore);

  grades.order = BySegmentAsc;
  for (const std::string& text : texts) grades.entries.push_back({Variant::Text(text)});
}

void ListWholeNumbers(Grades& grades, const DistinctValues& values) {
  std::vector<int64_t> numbers;
  for (const std::string& text : values) numbers.push_back(ParseInteger(text).value_or(0));
  // The set is ordered as text, where "10" comes before "9", so the numbers need a sort of their
  // own.
  std::ranges::sort(numbers);
  if (grades.order != BySegmentAsc) std::ranges::reverse(numbers);

  for (const int64_t number : numbers) grades.entries.push_back({WholeValue(number, grades.field.type)});
}

std::optional<std::string> ListValues(Grades& grades, Classes classes) {
  if (grades.field.type == FieldType::kBool) {
    grades.order = BySegmentAsc;
    // `ValueCondition` grades a Boolean field by exactly two levels, so no catch-all entry is
    // added here.
    grades.entries = {{Variant::Bool(false), kBooleanScale}, {Variant::Bool(true), kBooleanScale}};
  } else if (IsDiscreteField(grades.field.type)) {
    DistinctValues values;
    if (auto refusal = GetFieldDistinctValues(classes, grades.field.name, values)) return refusal;
    grades.field.type == FieldType::kText ? ListTexts(grades, values) : ListWholeNumbers(grades, values);
    // The catch-all entry goes last, behind the listed values; `AddValues` relies on that place.
    grades.entries.push_back({Variant::Missing()});
  }
  return std::nullopt;
}

}  // namespace

ValueRange GetFieldValueRange(Classes classes, std::string_view field) {
  // Empty until the first class answers. Starting from zeros would stretch a range of 50 to 80
  // into 0 to 80.
  std::optional<ValueRange> all;
  for (CSFeatureCls* const cls : classes) {
    CQelDataLayeringTask task;
    ValueRange own;
    if (!task.SetLayeringData(cls) || !task.GetMaxAndMinValue(field, own.minimum, own.maximum)) continue;
    all = all ? ValueRange{std::min(all->minimum, own.minimum), std::max(all->maximum, own.maximum)} : own;
  }
  return all.value_or(ValueRange{});
}

std::optional<std::string> ComputeGrades(Grades& grades, Classes classes, DiameterPreset preset) {
  grades.entries.clear();
  if (grades.mode != BySegment) {
    if (auto refusal = ListValues(grades, classes)) return refusal;
  } else if (preset == DiameterPreset::kAllowed && IsDiameterField(grades.field.name)) {
    ApplyDiameterPreset(grades);
  } else {
    DivideEvenly(grades, GetFieldValueRange(classes, grades.field.name));
  }

  grades.TopUpStyles();
  return std::nullopt;
}

}  // namespace lumbra
