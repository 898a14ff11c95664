#include "plugin/netlayer/graded_condition.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/data/sets/clauses.h"
#include "platform/object/text.h"
#include "plugin/netlayer/grading/layering_field.h"

namespace lumbra {
namespace {

using Level = CQelNetLayeringInfo;
using Levels = std::span<const Level>;

FieldType TypeOf(const Layering& layering) { return static_cast<FieldType>(layering.field_type); }

bool IsCatchAll(const Level& level) { return level.edge.IsMissing(); }

/// The condition that no pipe meets.
constexpr std::string_view kNoPipes = "1=0";

/// In the order in which they appear on zooming in. A scale that is no number comes last.
std::vector<Level> LevelsByScale(const Layering& layering) {
  std::vector<Level> levels = layering.levels;
  std::ranges::stable_sort(
      levels, [](double a, double b) { return a < b || (!std::isnan(a) && std::isnan(b)); }, &Level::scale);
  return levels;
}

/// Quoted for a text field, else a number. Nothing when it cannot be one, since a stored edge may be any text.
std::optional<std::string> EdgeLiteral(const Variant& edge, FieldType field_type) {
  if (field_type == FieldType::kBool) {
    const std::optional<bool> value = edge.ToBool();
    return value ? std::optional<std::string>(*value ? "1" : "0") : std::nullopt;
  }

  const std::optional<std::string> text = edge.IsNull() ? "" : edge.ToText();
  if (!text) return std::nullopt;
  if (field_type == FieldType::kText) return ClauseLiteral(*text);
  return ParseDouble(*text) ? text : std::nullopt;
}

std::optional<std::string> SegmentCondition(const Layering& layering, Levels levels, double display_scale) {
  const auto first_hidden =
      std::ranges::find_if(levels, [&](const Level& level) { return level.scale > display_scale; });
  if (first_hidden == levels.end() || !IsNumberField(TypeOf(layering))) return std::nullopt;

  const std::optional<std::string> edge = EdgeLiteral(first_hidden->edge, TypeOf(layering));
  if (!edge) return std::nullopt;
  const char* const comparison = layering.order == BySegmentAsc ? "<=" : layering.order == BySegmentDesc ? ">=" : "";
  return fmt::format("{} {} {}", layering.field_name, comparison, *edge);
}

/// As a level's value is listed. Nothing for the catch-all level, and for an edge that no value of the field can equal.
std::optional<std::string> ListedValue(const Layering& layering, const Level& level) {
  if (IsCatchAll(level)) return std::nullopt;
  if (level.edge.IsNull() && TypeOf(layering) != FieldType::kText) return "NULL";
  return EdgeLiteral(level.edge, TypeOf(layering));
}

/// With the catch-all level among those shown, it is the hidden ones that can be listed. A level whose value the field
/// cannot have has no pipes, so it is left out of the list.
std::optional<std::string> ListCondition(const Layering& layering, Levels shown, Levels hidden) {
  const bool negated = std::ranges::any_of(shown, IsCatchAll);
  std::vector<std::string> values;
  for (const Level& level : negated ? hidden : shown) {
    if (const std::optional<std::string> value = ListedValue(layering, level)) values.push_back(*value);
  }
  if (values.empty()) return negated ? std::nullopt : std::optional<std::string>(kNoPipes);

  const std::string& field = layering.field_name;
  std::string condition = fmt::format("{} {} ({})", field, negated ? "not in" : "in", Join(values, ", "));
  if (std::ranges::count(values, "''") > 0) {
    condition += negated ? fmt::format(" and {} is not NULL", field) : fmt::format(" or {} is NULL", field);
  }
  return condition;
}

std::optional<std::string> ValueCondition(const Layering& layering, Levels levels, double display_scale) {
  const size_t shown = std::ranges::count_if(levels, [&](const Level& level) { return level.scale < display_scale; });
  if (shown == 0) return std::string(kNoPipes);
  if (shown == levels.size()) return std::nullopt;

  if (TypeOf(layering) == FieldType::kText || IsWholeNumberField(TypeOf(layering))) {
    return ListCondition(layering, levels.first(shown), levels.subspan(shown));
  }
  if (TypeOf(layering) != FieldType::kBool || levels.size() != 2) return std::nullopt;
  const std::optional<std::string> value = EdgeLiteral(levels.front().edge, FieldType::kBool);
  return value ? std::optional(fmt::format("{} = {}", layering.field_name, *value)) : std::nullopt;
}

/// A level's scale is where the range behind its edge appears, so each range takes the scale of the level before it.
std::vector<PipeGrade> SegmentGrades(const Layering& layering, Levels levels) {
  if (!IsNumberField(TypeOf(layering)) || (layering.order != BySegmentAsc && layering.order != BySegmentDesc))
    return {};
  const auto [up_to, beyond] = layering.order == BySegmentAsc ? std::pair("<=", ">") : std::pair(">=", "<");

  std::vector<PipeGrade> grades{{.scale = levels.back().scale}};
  std::string beyond_previous;
  double previous_scale = 0;
  for (const Level& level : levels) {
    const std::optional<std::string> edge = EdgeLiteral(level.edge, TypeOf(layering));
    if (!edge) return {};
    grades.push_back({fmt::format("{}{} {} {}", beyond_previous, layering.field_name, up_to, *edge), previous_scale});
    beyond_previous = fmt::format("{} {} {} and ", layering.field_name, beyond, *edge);
    previous_scale = level.scale;
  }
  return grades;
}

/// A level whose edge cannot be a value of the field has no pipes, and without levels no pipe has one. The catch-all
/// level sets the scale of the pipes that no level has.
std::vector<PipeGrade> ValueGrades(const Layering& layering, Levels levels) {
  const FieldType type = TypeOf(layering);
  if (type == FieldType::kBool ? !levels.empty() && levels.size() != 2
                               : type != FieldType::kText && !IsWholeNumberField(type))
    return {};

  std::vector<PipeGrade> grades{{.scale = std::numeric_limits<double>::max()}};
  for (const Level& level : levels) {
    if (IsCatchAll(level)) grades.front().scale = level.scale;
    const bool listed = ListedValue(layering, level).has_value();
    grades.push_back({listed ? ListCondition(layering, {&level, 1}, {}) : std::nullopt, level.scale});
  }
  return grades;
}

}  // namespace

std::vector<PipeGrade> PipeGrades(const Layering& layering) {
  const std::vector<Level> levels = LevelsByScale(layering);
  if (layering.mode == BySegment) return levels.empty() ? std::vector<PipeGrade>() : SegmentGrades(layering, levels);
  if (layering.mode == ByGroupValue) return ValueGrades(layering, levels);
  return {};
}

std::optional<std::string> GradedCondition(const Layering& layering, double display_scale) {
  if (!layering.enable || layering.field_name.empty()) return std::nullopt;

  const std::vector<Level> levels = LevelsByScale(layering);
  if (layering.mode == BySegment) return SegmentCondition(layering, levels, display_scale);
  if (layering.mode == ByGroupValue) return ValueCondition(layering, levels, display_scale);
  return std::nullopt;
}

}  // namespace lumbra
