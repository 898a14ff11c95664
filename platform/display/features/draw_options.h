#pragma once

#include <optional>

#include "platform/display/custom_render.h"
#include "platform/display/display.h"

namespace lumbra {

/// What the named options of a display mean, looked up once for a whole class.
struct DrawOptions {
  explicit DrawOptions(IDisplayOptionSet& named);

  const PNTSYMBOL_INFOstruct* spare_point;
  const LINSTYLE_INFOstruct* spare_line;
  const PATTERN_INFOstruct* spare_region;
  const LINSTYLE_INFOstruct* region_border;
  const LINSTYLE_INFOstruct* direction_line;
  bool fill_regions;
  /// The display scale beyond which symbols stop growing.
  std::optional<double> largest_symbol_scale;
  Ref<ICustomRender> custom_render;
  bool labels_avoid_points;
  ThemePointSizes* theme_point_sizes;
  int32_t reduce_step;
};

}  // namespace lumbra
