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

/// In the order in which they appear on zooming in. A segment's level whose scale is no number bounds nothing at any
/// scale, so it is left out; a value's comes last.
std::vector<Level> LevelsByScale(const Layering& layering) {
  std::vector<Level> levels = layering.levels;
  if (layering.mode == BySegment) std::erase_if(levels, [](const Level& level) { return std::isnan(level.scale); });
  std::ranges::stable_sort(
      levels, [](double a, double b) { return a < b || (!std::isnan(a) && std::isnan(b)); }, &Level::scale);
  return levels;
}

/// Whether a value's pipes show at their level's scale itself. The desktop shows them once the display scale exceeds
/// it; the server draws a pipe unless its grade's scale exceeds the display's, so from that scale on.
enum class AtLevelScale : bool { kHidden, kShown };

double ValueShownFrom(const Level& level, AtLevelScale at_level_scale) {
  if (at_level_scale == AtLevelScale::kShown) return level.scale;
  return std::nextafter(level.scale, std::numeric_limits<double>::infinity());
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

/// The edges as they are written into a segment's condition. None unless the field is a number, the order is one of
/// the two and every edge is a number: pipes would else hide on zooming in that showed farther out.
std::optional<std::vector<std::string>> SegmentEdges(const Layering& layering, Levels levels) {
  if (!IsNumberField(TypeOf(layering)) || (layering.order != BySegmentAsc && layering.order != BySegmentDesc))
    return std::nullopt;
  std::vector<std::string> edges;
  for (const Level& level : levels) {
    std::optional<std::string> edge = EdgeLiteral(level.edge, TypeOf(layering));
    if (!edge) return std::nullopt;
    edges.push_back(std::move(*edge));
  }
  return edges;
}

std::optional<std::string> SegmentCondition(const Layering& layering, Levels levels, double display_scale) {
  const auto first_hidden =
      std::ranges::find_if(levels, [&](const Level& level) { return !ShowsAt(level.scale, display_scale); });
  const std::optional<std::vector<std::string>> edges = SegmentEdges(layering, levels);
  if (first_hidden == levels.end() || !edges) return std::nullopt;

  // Every range behind the edges up to the first hidden level shows, so it is the loosest of them that bounds the
  // pipes: edges out of their order then hide no pipe on zooming in that showed farther out.
  const bool ascending = layering.order == BySegmentAsc;
  const auto tighter = [&](const std::string& a, const std::string& b) {
    return ascending ? *ParseDouble(a) < *ParseDouble(b) : *ParseDouble(a) > *ParseDouble(b);
  };
  const std::span bounding(edges->begin(), edges->begin() + (first_hidden - levels.begin()) + 1);
  return fmt::format("{} {} {}", layering.field_name,
                     ascending ? "<=" : ">=", *std::ranges::max_element(bounding, tighter));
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
  std::vector<Level> shown, hidden;
  for (const Level& level : levels) {
    (ShowsAt(ValueShownFrom(level, AtLevelScale::kHidden), display_scale) ? shown : hidden).push_back(level);
  }
  if (shown.empty()) return std::string(kNoPipes);
  if (hidden.empty()) return std::nullopt;

  if (TypeOf(layering) == FieldType::kText || IsWholeNumberField(TypeOf(layering))) {
    return ListCondition(layering, shown, hidden);
  }
  if (TypeOf(layering) != FieldType::kBool || levels.size() != 2) return std::nullopt;
  const std::optional<std::string> value = EdgeLiteral(shown.front().edge, FieldType::kBool);
  return value ? std::optional(fmt::format("{} = {}", layering.field_name, *value)) : std::nullopt;
}

/// A level's scale is where the range behind its edge appears, so each range takes the scale of the level before it.
std::vector<PipeGrade> SegmentGrades(const Layering& layering, Levels levels) {
  const std::optional<std::vector<std::string>> edges = SegmentEdges(layering, levels);
  if (!edges) return {};
  const auto [up_to, beyond] = layering.order == BySegmentAsc ? std::pair("<=", ">") : std::pair(">=", "<");

  std::vector<PipeGrade> grades{{.scale = levels.back().scale}};
  std::string beyond_previous;
  double previous_scale = 0;
  for (size_t index = 0; index < levels.size(); ++index) {
    const std::string& edge = (*edges)[index];
    grades.push_back({fmt::format("{}{} {} {}", beyond_previous, layering.field_name, up_to, edge), previous_scale});
    beyond_previous = fmt::format("{} {} {} and ", layering.field_name, beyond, edge);
    previous_scale = levels[index].scale;
  }
  return grades;
}

/// The pipes that no level has show from the scale of the last catch-all level in scale order, each taking the place
/// of the one before; always when its scale is no number, and without one never: the server shows them by no other
/// level, even once every level shows.
double OthersShownFrom(Levels levels) {
  double shown_from = std::numeric_limits<double>::max();
  for (const Level& level : levels) {
    if (!IsCatchAll(level)) continue;
    if (std::isnan(level.scale)) return level.scale;
    shown_from = ValueShownFrom(level, AtLevelScale::kShown);
  }
  return shown_from;
}

/// A level whose edge cannot be a value of the field has no pipes.
std::vector<PipeGrade> ValueGrades(const Layering& layering, Levels levels) {
  const FieldType type = TypeOf(layering);
  if (type == FieldType::kBool ? !levels.empty() && levels.size() != 2
                               : type != FieldType::kText && !IsWholeNumberField(type))
    return {};

  std::vector<PipeGrade> grades{{.scale = OthersShownFrom(levels)}};
  for (const Level& level : levels) {
    const bool listed = ListedValue(layering, level).has_value();
    grades.push_back({listed ? ListCondition(layering, {&level, 1}, {}) : std::nullopt,
                      ValueShownFrom(level, AtLevelScale::kShown)});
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
