/*
 * Turns the rows of the grade table into entries and styles, and typed text back into values. The
 * row texts and the typing methods reach an entry through the mapping in `Grades`, so by segments
 * the first two rows read and change the same edge. None of them checks that the row exists: it
 * must be below RowCount(). Entries and styles are two lists matched only by position, so a change
 * of order has to mirror both.
 */
#include "plugin/netlayer/grading/grades.h"

#include <fmt/format.h>

#include <algorithm>

#include "common/utility/strings.h"
#include "platform/object/text.h"
#include "plugin/netlayer/grading/grade_colors.h"

namespace lumbra {
namespace {

std::string GroupValueText(const Variant& value) {
  if (value.IsMissing()) return "(不在列出值范围内)";

  const std::string text = value.ToText().value_or("");
  return text.empty() ? "(空)" : text;
}

// With descending edges 300 and 200, the three rows read "≥ 300", "＜ 300" and "＜ 200".
std::string_view ComparisonSign(QelNetLayeringOrder order, bool before_edge) {
  if (order == BySegmentAsc) return before_edge ? "≤" : "＞";
  return before_edge ? "≥" : "＜";
}

}  // namespace

size_t Grades::RowCount() const {
  if (mode == BySegment) return entries.empty() ? 0 : entries.size() + 1;
  return mode == ByGroupValue ? entries.size() : 0;
}

std::string Grades::ValueText(size_t row) const {
  const Variant& value = EntryOf(row).value;
  if (mode != BySegment) return GroupValueText(value);
  return fmt::format("{} {} {}", field.name, ComparisonSign(order, row == 0), value.ToText().value_or(""));
}

std::string Grades::ScaleText(size_t row) const {
  return HasScale(row) ? DecimalText(RoundToSingle(EntryOf(row).scale)) : "(默认)";
}

bool Grades::TypeEdge(size_t row, std::string_view text) {
  // Keeps the run of digits and dots at the end: "管径 ≥ 300" gives "300".
  const std::string_view number = text.substr(TrimRight(text, "0123456789.").size());
  if (mode != BySegment || number.empty()) return false;

  Variant& edge = entries[EntryIndex(row)].value;
  const std::optional<Variant> typed = Variant::Text(number).ConvertTo(edge.type());
  if (typed) edge = *typed;
  return typed.has_value();
}

bool Grades::TypeScale(size_t row, std::string_view text) {
  const std::optional<Variant> typed = Variant::Text(text).ConvertTo(VT_R4);
  if (!typed || !HasScale(row)) return false;

  entries[EntryIndex(row)].scale = typed->real();
  return true;
}

void Grades::SetOrder(QelNetLayeringOrder new_order) {
  if (std::exchange(order, new_order) == new_order || entries.empty()) return;

  // By segments, the edges 100, 200, 300 become 300, 200, 100. By value, A, B, rest become B, A,
  // rest. Only the values are swapped, so a scale never leaves its row.
  const size_t mirrored = mode == BySegment ? entries.size() : entries.size() - 1;
  for (size_t i = 0; i < mirrored / 2; ++i) std::swap(entries[i].value, entries[mirrored - 1 - i].value);
  MirrorStyles(RowCount());
}

void Grades::MirrorStyles(size_t count) {
  if (count == 0 || count > styles.size()) return;
  std::reverse(styles.begin(), styles.begin() + (mode == BySegment ? count : count - 1));
}

void Grades::TopUpStyles() {
  std::vector<int32_t> colors;
  for (const LINSTYLE_INFOstruct& style : styles) colors.push_back(style.outclr0);
  BuildDefaultLayerColors(entries.size() + 1, colors);

  while (styles.size() < colors.size()) styles.push_back(NewGradeStyle(colors[styles.size()]));
}

}  // namespace lumbra
