#pragma once

#include <span>
#include <string_view>
#include <variant>

#include "platform/display/features/draw_options.h"
#include "platform/display/features/feature_cursor.h"

// What is drawn for one feature, whose paths are in driver coordinates. The desktop's class drawing and the map cache
// both draw through `PaintFeature`, each with its own rules.

namespace lumbra {

struct ThemeItem;

/// How one layer has its features drawn.
struct PaintRules {
  /// By a layer's fill type: 0 fills its regions, 1 borders them with `border`, 2 does both, and any other fills them.
  static PaintRules ForRegionFill(int16_t fill_type, const LINSTYLE_INFOstruct& border);

  bool fill_regions = true;
  /// None for regions without a border.
  const LINSTYLE_INFOstruct* region_border = nullptr;
  /// None for lines without arrows.
  const LINSTYLE_INFOstruct* direction_line = nullptr;
};

/// What a text says, in its style.
struct TextSymbol {
  std::string_view text;
  const ANN_STR_INFO* style;
};

/// The record that a feature is drawn with. Its type says how: as points, lines, a region or a text.
using FeatureSymbol =
    std::variant<const PNTSYMBOL_INFOstruct*, const LINSTYLE_INFOstruct*, const PATTERN_INFOstruct*, TextSymbol>;

/// How a feature of this shape is drawn: an annotation as a text, whatever its shape.
inline DrawnFeature::Kind KindOf(GeomFamily family, bool is_annotation) {
  using enum DrawnFeature::Kind;
  if (is_annotation) return kText;
  if (family == GeomFamily::kPoint) return kPoint;
  return family == GeomFamily::kLine ? kLine : kRegion;
}

/// The record of `symbols` for a feature of `kind`; a text takes its `annotation`'s.
FeatureSymbol SymbolOf(DrawnFeature::Kind kind, const FeatureSymbols& symbols, const CAnnDat* annotation = nullptr);

/// Whether the features of a theme's item, or of none, show at `scale`. The desktop hides those of an item that is
/// switched off; the map cache heeds only the item's scales.
bool ItemShows(const ThemeItem* item, double scale, bool heeds_switch);

/// Draws the points, the lines or the region of `points`, whose `runs` count the points of each line or ring; a text
/// stands at the first point.
void PaintFeature(KernelDriver& driver, const PaintRules& rules, std::span<const D_DOT> points,
                  std::span<const int32_t> runs, FeatureSymbol symbol);

/// Puts the spare symbols in place of the feature's own.
void UseSpareSymbols(const DrawOptions& options, DrawnFeature& feature);

/// Drops the vertices that lie within `step` pixels of the last one kept. Runs keep their ends.
void ReduceVertices(Paths& paths, int32_t step);

/// With the options' rules, by `PaintFeature`.
void DrawFeature(KernelDriver& driver, const DrawOptions& options, const DrawnFeature& feature);

/// Leaves the feature's paths in window pixels.
void HighlightFeature(KernelDriver& driver, const HighlightStyle& style, DrawnFeature& feature);

/// Takes the feature's paths from driver coordinates to window pixels.
void ToWindow(const KernelDriver& driver, DrawnFeature& feature);

}  // namespace lumbra
