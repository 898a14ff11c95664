/*
 * Keeps the line styles of a grading as a class theme on a pipe layer, and reads them back.
 * `SaveStylesToLayer` writes the items from a copy of the grades in ascending order, and
 * `LoadStylesFromLayer` turns the styles round again for a descending grading. Items are matched
 * to rows by position alone, so the order in which `AddRanges` and `AddValues` create them is what
 * loading depends on.
 */
#include "plugin/netlayer/grading/grade_theme.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "lumbra/document/interfaces/layer_roles.h"
#include "platform/display/themes/themes.h"
#include "platform/object/text.h"
#include "plugin/netlayer/grading/grade_colors.h"
#include "plugin/netlayer/net_layer_interfaces.h"

namespace lumbra {
namespace {

// A layer that does not offer `IThemeRender` leaves `themes` empty, so callers must test the
// result.
Ref<IGisTheme> ThemesOf(IMapLayer& layer) {
  Ref<IUnknown> themes;
  if (const auto render = As<IThemeRender>(&layer)) render->get_Themes(&themes);
  return themes.As<IGisTheme>();
}

Ref<IGisClassTheme> GradeThemeOf(IMapLayer& layer) {
  const Ref<IGisTheme> themes = ThemesOf(layer);
  return themes ? themes->GetTheme(kGradedDisplayTheme).As<IGisClassTheme>() : nullptr;
}

std::optional<ThemeValueType> ThemeTypeOf(FieldType type) {
  if (type == FieldType::kText) return ThemeValueType::kText;
  // The narrower tests come first: a 64-bit field also counts as a whole-number field, and would
  // get the type `kInteger` below.
  if (type == FieldType::kInt64) return ThemeValueType::kInteger64;
  if (IsWholeNumberField(type)) return ThemeValueType::kInteger;
  if (IsNumberField(type)) return ThemeValueType::kReal;
  if (type == FieldType::kDate) return ThemeValueType::kDate;
  if (type == FieldType::kTime || type == FieldType::kTimeStamp) return ThemeValueType::kTime;
  return std::nullopt;
}

std::optional<ThemeValueKind> ThemeKindOf(QelNetLayeringMode mode) {
  if (mode == BySegment) return ThemeValueKind::kRanges;
  if (mode == ByGroupValue) return ThemeValueKind::kSingleValues;
  return std::nullopt;
}

template <class Number>
std::pair<Variant, Variant> PlusAndMinus(Variant (*make)(Number), Number end = std::numeric_limits<Number>::max()) {
  return {make(-end), make(end)};
}

/// Where the first range starts and the last one ends. The ends of 16 and 32 bits are of the type that a grid cell
/// gives a typed number, except the highest short.
std::pair<Variant, Variant> OpenEndsOf(FieldType type) {
  constexpr int16_t kHighestShort = std::numeric_limits<int16_t>::max();
  if (type == FieldType::kByte) return {Variant::UI1(0), Variant::UI1(255)};
  if (type == FieldType::kShort) return {Variant::Int(-kHighestShort), Variant::I2(kHighestShort)};
  if (type == FieldType::kLong) return PlusAndMinus(Variant::Int);
  if (type == FieldType::kInt64) return PlusAndMinus(Variant::I8);
  if (type == FieldType::kFloat) return PlusAndMinus(Variant::R4);
  // The largest double would be written with a digit rounded up, and not read back.
  if (IsNumberField(type)) return PlusAndMinus(Variant::R8, std::numeric_limits<double>::max() / 10);
  return {};
}

std::string TextOfValue(const Variant& value) { return value.ToText().value_or(""); }

void SetItem(IGisClassTheme& theme, const Grades& grades, size_t row, const std::string& text) {
  constexpr int32_t kFallbackColor = 3;
  ThemeItemInfo item{.value = text, .caption = text};
  // A row beyond the styles still gets a visible line, in the fallback colour.
  if (row < grades.styles.size()) {
    item.symbols.line = grades.styles[row];
  } else {
    item.symbols.line = NewGradeStyle(kFallbackColor);
    item.symbols.line.outclr1 = item.symbols.line.outclr2 = kFallbackColor;
  }
  theme.SetItemInfo(static_cast<int32_t>(row), item);
}

void AddItem(IGisClassTheme& theme, const Grades& grades, size_t row, const std::string& text) {
  // `SetItem` addresses the new item by `row`, so rows must be added from 0 upwards without a gap.
  theme.AddItem(grades.field.name, text);
  SetItem(theme, grades, row, text);
}

void AddRanges(IGisClassTheme& theme, const Grades& ascending) {
  const auto [lowest, highest] = OpenEndsOf(ascending.field.type);
  const std::vector<tagLayeringEdge>& edges = ascending.entries;
  // One range more than there are edges. For a `kLong` field, the edges 80 and 300 give
  // "-2147483647~80", "80~300" and "300~2147483647". Edges out of ascending order would give
  // ranges that run backwards.
  for (size_t row = 0; row <= edges.size(); ++row) {
    const Variant& low = row > 0 ? edges[row - 1].value : lowest;
    const Variant& high = row < edges.size() ? edges[row].value : highest;
    AddItem(theme, ascending, row, TextOfValue(low) + "~" + TextOfValue(high));
  }
}

void AddValues(IGisClassTheme& theme, const Grades& ascending) {
  for (size_t row = 0; row < ascending.entries.size(); ++row) {
    const Variant& value = ascending.entries[row].value;
    // The catch-all entry is not added but only styled, at the index just behind the added items.
    // It must therefore be the last entry.
    value.IsMissing() ? SetItem(theme, ascending, row, "(其他)") : AddItem(theme, ascending, row, TextOfValue(value));
  }
}

}  // namespace

bool LoadStylesFromLayer(Grades& grades, IMapLayer& pipes) {
  const Ref<IGisClassTheme> theme = GradeThemeOf(pipes);
  const auto is_graded = [&](const ThemeField& field) { return EqualsNoCase(field.name, grades.field.name); };
  // A theme made for another field is not taken, and the styles stay as they were.
  if (!theme || std::ranges::none_of(theme->GetFields(), is_graded)) return false;

  grades.styles.clear();
  // Single values have one more item than the theme counts, the one for all other values, which
  // `AddValues` styles without adding it.
  const int32_t count = theme->GetItemCount() + (grades.mode == BySegment ? 0 : 1);
  for (int32_t index = 0; index < count; ++index) {
    ThemeItemInfo item;
    theme->GetItemInfo(index, &item);
    grades.styles.push_back(item.symbols.line);
  }
  // The mode and order come from `grades` and not from the theme, so the caller must have set them
  // before.
  if (grades.order == BySegmentDesc) grades.MirrorStyles(grades.styles.size());
  return true;
}

void SaveStylesToLayer(const Grades& grades, IMapLayer& pipes, bool on) {
  const Ref<IGisTheme> themes = ThemesOf(pipes);
  if (!themes) return;
  // The theme is built anew on each save, so that no items of an earlier field or mode remain.
  themes->RemoveTheme(kGradedDisplayTheme);
  const Ref<IGisClassTheme> theme = themes->AddClassTheme(kGradedDisplayTheme);
  if (!theme) return;
  theme->SetOn(on);

  const std::optional<ThemeValueType> type = ThemeTypeOf(grades.field.type);
  const std::optional<ThemeValueKind> kind = ThemeKindOf(grades.mode);
  // A field type or mode that a theme cannot express leaves an empty theme behind, as the old one
  // is already gone.
  if (!type || !kind) return;
  theme->AddField({.name = grades.field.name,
                   .expression = fmt::format("\"{}\"", grades.field.name),
                   .type = *type,
                   .kind = *kind});

  Grades ascending = grades;
  // Turned round in a copy, so the caller's grades keep their own order.
  ascending.SetOrder(BySegmentAsc);
  grades.mode == BySegment ? AddRanges(*theme, ascending) : AddValues(*theme, ascending);
}

void SwitchGradeTheme(IMapLayer& pipes, bool on) {
  if (const Ref<IGisClassTheme> theme = GradeThemeOf(pipes)) theme->SetOn(on);
}

}  // namespace lumbra
