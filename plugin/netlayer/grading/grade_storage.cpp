/*
 * Carries a grading between `Grades` and its two stores: the layering options hold the field,
 * mode, order and levels, and the network's line sub-layers hold the styles as themes.
 * `LoadGrades` reads the options first, because they decide how a theme's items are to be read.
 * `SaveGrades` writes both and also fits the point sub-layers' scale range to the levels.
 */
#include "plugin/netlayer/grading/grade_storage.h"

#include <algorithm>

#include "platform/object/text.h"
#include "plugin/netlayer/grading/grade_theme.h"
#include "plugin/netlayer/net_layer_interfaces.h"

namespace lumbra {
namespace {

constexpr double kClosestScale = 999;

Layering LayeringOf(const Grades& grades, int32_t enable) {
  Layering layering{.enable = enable,
                    .field_name = grades.field.name,
                    .field_type = static_cast<int32_t>(grades.field.type),
                    .mode = grades.mode,
                    .order = grades.order,
                    .custom_color = grades.custom_color};
  for (size_t row = 0; row < grades.RowCount(); ++row) {
    // A row without a scale gives no level, so there can be fewer levels than rows.
    if (!grades.HasScale(row)) continue;
    const tagLayeringEdge& entry = grades.EntryOf(row);
    layering.levels.push_back(
        {.name = grades.ValueText(row), .edge = entry.value, .scale = static_cast<float>(entry.scale)});
  }
  return layering;
}

void HideUntilAllPipesShow(IMapLayer& points, const Layering& layering) {
  double minimum = 0;
  double maximum = 0;
  points.get_MinScale(&minimum);
  points.get_MaxScale(&maximum);

  // Starts from the layer's own minimum, so a stricter limit stays. A scale that is no number is
  // passed over, since `std::max` then keeps its first argument.
  for (const CQelNetLayeringInfo& level : layering.levels) minimum = std::max(minimum, level.scale);
  // Levels at 0.5 and 2 over a layer with the range 0 to 1 would give 2 to 1, which is empty; the
  // maximum becomes 999.
  if (minimum > maximum) maximum = std::max(maximum, kClosestScale);
  points.put_MinScale(minimum);
  points.put_MaxScale(maximum);
}

}  // namespace

bool LoadGrades(Grades& grades, IQelNetLayeringOptions& options, IGroupLayer& network) {
  const Layering stored = ReadLayering(options);
  if (stored.field_name.empty()) return false;
  // Without a field of its own, as over data that cannot be opened, the grid keeps the stored one, which a save would
  // else blank; another field's grades are never shown under it.
  if (grades.field.name.empty()) grades.field = {stored.field_name, static_cast<FieldType>(stored.field_type)};
  // A field just taken over passes this test, so a false answer still leaves the grades unchanged.
  if (!EqualsNoCase(grades.field.name, stored.field_name)) return false;

  grades.mode = stored.mode;
  grades.order = stored.order;
  grades.custom_color = stored.custom_color != 0;
  grades.entries.clear();
  for (const CQelNetLayeringInfo& level : stored.levels) grades.entries.push_back({level.edge, level.scale});
  // Without stored levels the previous count stays, for the next division into segments.
  if (grades.mode == BySegment && !stored.levels.empty()) grades.segment_count = std::ssize(stored.levels);

  grades.styles.clear();
  for (const Ref<IMapLayer>& layer : ChildLayersOf(network)) {
    // `LoadStylesFromLayer` depends on the field, mode and order, which must therefore be set by
    // now.
    if (IsLineSubLayer(*layer) && LoadStylesFromLayer(grades, *layer)) break;
  }
  grades.TopUpStyles();
  return true;
}

void SaveGrades(const Grades& grades, IQelNetLayeringOptions& options, IGroupLayer& network) {
  const Layering layering = LayeringOf(grades, ReadLayering(options).enable);
  WriteLayering(options, layering);

  // The themes are rebuilt in either case; this decides just whether they are switched on.
  const bool colored = layering.enable && layering.custom_color;
  for (const Ref<IMapLayer>& layer : ChildLayersOf(network)) {
    if (IsLineSubLayer(*layer)) {
      SaveStylesToLayer(grades, *layer, colored);
    } else if (IsPointSubLayer(*layer)) {
      HideUntilAllPipesShow(*layer, layering);
    }
  }
}

}  // namespace lumbra
