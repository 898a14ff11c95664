/*
 * Paints or highlights one feature, choosing the driver calls by the kind of its symbol.
 * DrawFeature turns options into PaintRules and leaves the work to PaintFeature, which takes
 * driver coordinates. HighlightFeature starts from the same coordinates but converts them to
 * window pixels itself, because it draws with the painter directly.
 */
#include "platform/display/features/feature_painter.h"

#include <algorithm>

#include "platform/display/driver/color_library.h"
#include "platform/display/driver/kernel_driver.h"
#include "platform/display/themes/classification.h"

namespace lumbra {
namespace {

using Kind = DrawnFeature::Kind;
using Run = std::span<const D_DOT>;

constexpr uint8_t kHighlightTint = 72;

// Joins several lambdas into one object whose overloads std::visit chooses from by the type of the
// symbol.
template <class... Visitors>
struct Overloaded : Visitors... {
  using Visitors::operator()...;
};

// A colour of 0 in the highlight symbol counts as unset and gives way to the common one. Texts use
// the line's colour.
int32_t HighlightColorNo(const HighlightStyle& style, Kind kind) {
  const FeatureSymbols& symbols = style.symbols;
  int32_t own = symbols.line.outclr0;
  if (kind == Kind::kPoint) own = symbols.point.outclr0;
  if (kind == Kind::kRegion) own = symbols.region.fillclr;
  return own != 0 ? own : style.color;
}

}  // namespace

void UseSpareSymbols(const DrawOptions& options, DrawnFeature& feature) {
  if (options.spare_point) feature.symbols.point = *options.spare_point;
  if (options.spare_line) feature.symbols.line = *options.spare_line;
  if (options.spare_region) feature.symbols.region = *options.spare_region;
}

// Thins the runs in place; the write position never passes the read position, so no unread point
// is lost. A point is dropped when it lies in the square that reaches `step` to each side of the
// last kept one, but both ends of a run stay. With step 2, points at x 0, 1, 3 and 4 become 0, 3
// and 4.
void ReduceVertices(Paths& paths, int32_t step) {
  size_t read = 0;
  size_t written = 0;
  for (int32_t& count : paths.ne) {
    const size_t first = written;
    for (const size_t end = std::min(read + count, paths.xy.size()); read < end; ++read) {
      const D_DOT point = paths.xy[read];
      // The first test also keeps the line below from comparing with the previous run, or from
      // reading before the start of the array.
      const bool is_end = written == first || read + 1 == end;
      if (is_end || !D_RECT::Around(paths.xy[written - 1], step).Contains(point)) paths.xy[written++] = point;
    }
    count = static_cast<int32_t>(written - first);
  }
  paths.xy.resize(written);
}

// Type 1 gives the border alone, 2 gives both, and any other value just the fill. The rules keep
// the address of `border`, so it must outlive them.
PaintRules PaintRules::ForRegionFill(int16_t fill_type, const LINSTYLE_INFOstruct& border) {
  constexpr int16_t kBorderOnly = 1;
  constexpr int16_t kFillAndBorder = 2;
  const bool bordered = fill_type == kBorderOnly || fill_type == kFillAndBorder;
  return {.fill_regions = fill_type != kBorderOnly, .region_border = bordered ? &border : nullptr};
}

// Returns addresses inside the arguments, which must live as long as the result. The annotation is
// read for texts alone and may be null for the other kinds.
FeatureSymbol SymbolOf(Kind kind, const FeatureSymbols& symbols, const CAnnDat* annotation) {
  switch (kind) {
    case Kind::kPoint:
      return &symbols.point;
    case Kind::kLine:
      return &symbols.line;
    case Kind::kRegion:
      return &symbols.region;
    case Kind::kText:
      break;
  }
  return TextSymbol{annotation->text, &annotation->style};
}

// Without `heeds_switch` an item that is switched off still counts, but its scale range applies
// either way. Features without an item show.
bool ItemShows(const ThemeItem* item, double scale, bool heeds_switch) {
  return !item || ((item->info.visible || !heeds_switch) && item->range.Shows(scale));
}

void PaintFeature(KernelDriver& driver, const PaintRules& rules, std::span<const D_DOT> points,
                  std::span<const int32_t> runs, FeatureSymbol symbol) {
  std::visit(Overloaded{[&](const PNTSYMBOL_INFOstruct* point) {
                          for (const D_DOT at : points) driver.DrawPoint(at, *point);
                        },
                        [&](const LINSTYLE_INFOstruct* line) {
                          // With a direction style the runs are drawn singly, so each run's arrows
                          // follow straight after its line.
                          if (!rules.direction_line) return driver.DrawPolylines(points, runs, *line);
                          ForEachRun(points, runs, [&](Run run) {
                            driver.DrawPolyline(run, *line);
                            driver.DrawDirection(run, *rules.direction_line);
                          });
                        },
                        [&](const PATTERN_INFOstruct* region) {
                          if (rules.fill_regions) driver.DrawPolygon(points, runs, *region);
                          // Comes after the fill, which would otherwise cover the inner half of
                          // the border.
                          if (rules.region_border) driver.DrawPolylines(points, runs, *rules.region_border);
                        },
                        [&](TextSymbol text) {
                          if (!points.empty()) driver.DrawText(points.front(), text.text, *text.style);
                        }},
             symbol);
}

void DrawFeature(KernelDriver& driver, const DrawOptions& options, const DrawnFeature& feature) {
  const PaintRules rules{options.fill_regions, options.region_border, options.direction_line};
  PaintFeature(driver, rules, feature.paths.xy, feature.paths.ne,
               SymbolOf(feature.kind, feature.symbols, feature.annotation));
}

// Leaves the feature's paths in window pixels, so it must get them in driver coordinates and the
// feature must not be painted by DrawFeature afterwards.
void HighlightFeature(KernelDriver& driver, const HighlightStyle& style, DrawnFeature& feature) {
  ToWindow(driver, feature);
  Painter& painter = driver.painter();
  Pen pen{ColorOf(HighlightColorNo(style, feature.kind)), style.width};

  if (feature.kind == Kind::kPoint) {
    // Clears the symbol by one pen width: a 10 pixel symbol and a width of 2 give a radius of 7.
    const double radius = driver.PointSize(feature.symbols.point) / 2 + style.width;
    for (const D_DOT point : feature.paths.xy) painter.DrawCircle(point, radius, pen);
  } else if (feature.kind == Kind::kText) {
    const D_DOT at = feature.paths.xy.front();
    // The measured box is relative to the text's position, hence the shift below.
    const D_RECT box = MeasureText(feature.annotation->text, driver.TextStyleOf(feature.annotation->style));
    painter.DrawRect(D_RECT{at.x + box.xmin, at.y + box.ymin, at.x + box.xmax, at.y + box.ymax}.Grown(style.width),
                     pen);
  } else {
    if (feature.kind == Kind::kRegion) {
      painter.FillPolygon(feature.paths.xy, feature.paths.ne, Color::From(pen.color.ToCOLORREF(), kHighlightTint));
    } else {
      // At least as wide as the line itself, so a thick line does not show on both sides of its
      // highlight.
      pen.width = std::max(pen.width, driver.LineWidth(feature.symbols.line));
    }
    feature.paths.ForEachRun([&](Run run) { painter.DrawPolyline(run, pen); });
  }
}

// Overwrites the coordinates, so it may run once for each feature that the cursor gives; a second
// call would convert them again.
void ToWindow(const KernelDriver& driver, DrawnFeature& feature) {
  for (D_DOT& point : feature.paths.xy) point = driver.ToWindow(point);
}

}  // namespace lumbra
