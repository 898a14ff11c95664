/*
 * Runs one pass over the features of a query to draw symbols, highlights or labels. All of these
 * go through ForEachShown, which reads features from a cursor, drops those that the theme or the
 * custom renderer hides, settles their symbols and converts their coordinates before it calls the
 * visitor. Symbols should be drawn before labels when a theme is used, because DrawSymbols notes
 * point sizes that the label pass reads back. The options, the classification and what the target
 * refers to are borrowed and must outlive the object.
 */
#include "platform/display/features/class_drawing.h"

#include <array>
#include <cmath>

#include "platform/display/driver/kernel_driver.h"
#include "platform/display/features/feature_painter.h"
#include "platform/display/features/view_transformation.h"
#include "platform/display/labels/label_info.h"
#include "platform/display/labels/label_placer.h"
#include "platform/display/labels/label_spec.h"

namespace lumbra {
namespace {

using Kind = DrawnFeature::Kind;

constexpr size_t kFeaturesBetweenPolls = 256;
constexpr double kHaloPerHeight = 0.14;

/// How the features of one kind are labelled at present.
struct LabelPlan {
  /// None when they are not.
  std::vector<tagQelLabelItem> items;
  /// Where the items' fields start among those asked of the cursor.
  size_t first_field = 0;
  TextStyle style;
};

// Equal limits, such as 0 and 0, mean that the label has none and shows at every scale. Otherwise
// both limits are inclusive.
bool ShowsAt(const LabelRecord& record, double scale) {
  constexpr double kNarrowest = 1e-9;
  return std::abs(record.max_scale - record.min_scale) <= kNarrowest ||
         (record.min_scale <= scale && scale <= record.max_scale);
}

TextStyle StyleOf(const LabelRecord& record, const KernelDriver& driver) {
  // The record counts height in screen pixels. On a device with three times as many pixels per
  // millimetre, 12 becomes 36, so the text keeps its physical size; the halo grows with it.
  const double height = record.height * driver.GetPixelsPerMillimetre() / kScreenPixelsPerMillimetre;
  return {.color = ColorOf(record.color),
          .height = height,
          .halo_color = ColorOf(record.halo_color, kWhite),
          .halo_width = record.halo_color != 0 ? height * kHaloPerHeight : 0};
}

}  // namespace

ClassDrawing::ClassDrawing(const Target& target, const DrawOptions& options, FeatureQuery query,
                           const Classification* classification)
    : target_(target), options_(options), query_(std::move(query)), classification_(classification) {
  if (!classification) return;

  classifier_.emplace(*classification);
  for (const ThemeField& field : classification->fields()) fields_.push_back(field.name);
}

const ThemeItem* ClassDrawing::ItemOf(FeatureCursor& cursor) const {
  if (!classification_) return nullptr;
  // A theme without fields has nothing to tell features apart by, so its first item serves them
  // all and no attributes are read.
  if (fields_.empty()) return classification_->item(0);

  // Must come before the call of columns(), which is filled by record(). As two arguments of one
  // call their order would be open.
  const CRecord& record = cursor.record();
  return classification_->item(classifier_->IndexOf(record, cursor.columns()));
}

/// Calls `visit(feature, item, cursor)` for each feature that shows, in its final symbols and in driver coordinates.
template <class Visitor>
DrawResult ClassDrawing::ForEachShown(std::vector<std::string> more_fields, Visitor visit) {
  const auto cancelled = [this] { return target_.break_poll && target_.break_poll(); };
  if (cancelled()) return kDrawCancelled;

  // The theme's fields go first, so that the classifier finds its columns from 0 on and the
  // labels' fields start at fields_.size().
  more_fields.insert(more_fields.begin(), fields_.begin(), fields_.end());
  FeatureCursor cursor(query_, std::move(more_fields));
  if (!cursor.ok()) return kNothingDrawn;

  const double scale = target_.view.GetScale();
  size_t count = 0;
  while (DrawnFeature* feature = cursor.Next()) {
    // Counts hidden features as well, so a long stretch that draws nothing can still be cancelled.
    if (++count % kFeaturesBetweenPolls == 0 && cancelled()) return kDrawCancelled;

    const ThemeItem* item = ItemOf(cursor);
    if (!ItemShows(item, scale, /*heeds_switch=*/true)) continue;
    if (item) {
      feature->symbols = item->info.symbols;
    } else {
      UseSpareSymbols(options_, *feature);
    }
    // The renderer may change the symbols or refuse the feature. It is asked before the
    // conversion, which a refused feature then does not need.
    if (options_.custom_render && !options_.custom_render->BeforeFeature(feature->id, &feature->symbols)) continue;

    target_.view.ToDriver(feature->paths.xy);
    visit(*feature, item, cursor);
  }
  return kDrawDone;
}

DrawResult ClassDrawing::DrawSymbols() {
  return ForEachShown({}, [this](DrawnFeature& feature, const ThemeItem* item, FeatureCursor&) {
    // Sizes are noted for themed points alone; SizeOfPoint falls back to the feature's own symbol
    // for the rest.
    if (item && options_.theme_point_sizes && feature.kind == Kind::kPoint) {
      (*options_.theme_point_sizes)[feature.id] = target_.driver.PointSize(feature.symbols.point);
    }
    // Runs after the conversion, so the step is measured in driver units and not in those of the
    // map.
    if (options_.reduce_step > 0) ReduceVertices(feature.paths, options_.reduce_step);
    DrawFeature(target_.driver, options_, feature);
  });
}

DrawResult ClassDrawing::DrawHighlight(const HighlightStyle& style) {
  return ForEachShown({}, [&](DrawnFeature& feature, const ThemeItem*, FeatureCursor&) {
    HighlightFeature(target_.driver, style, feature);
  });
}

double ClassDrawing::SizeOfPoint(const DrawnFeature& feature) const {
  if (const ThemePointSizes* sizes = options_.theme_point_sizes) {
    if (const auto found = sizes->find(feature.id); found != sizes->end()) return found->second;
  }
  return target_.driver.PointSize(feature.symbols.point);
}

// A full pass of its own, since a label placed for the first feature must already keep clear of
// the symbol of the last.
DrawResult ClassDrawing::ReservePointSymbols(LabelPlacer& placer) {
  return ForEachShown({}, [&](DrawnFeature& feature, const ThemeItem*, FeatureCursor&) {
    if (feature.kind != Kind::kPoint) return;

    ToWindow(target_.driver, feature);
    for (const D_DOT point : feature.paths.xy) placer.Reserve(D_RECT::Around(point, SizeOfPoint(feature) / 2));
  });
}

DrawResult ClassDrawing::DrawLabels(ILabelInfo& info, LabelPlacer& placer) {
  // By the kind of feature; texts have no labels.
  std::array<LabelPlan, 4> plans;
  std::vector<std::string> fields;
  for (const auto& [kind, label_kind] : {std::pair(Kind::kPoint, LabelKind::kPoint),
                                         {Kind::kLine, LabelKind::kLine},
                                         {Kind::kRegion, LabelKind::kRegion}}) {
    const LabelRecord* record = info.GetRecord(label_kind);
    if (!record || !ShowsAt(*record, target_.limit_scale)) continue;

    LabelPlan& plan = plans[static_cast<size_t>(kind)];
    // The offset is taken before this plan's fields are added. With two theme fields, a point
    // label of one item starts at 2 and a line label after it at 3.
    plan = {ParseLabelItems(record->spec), fields_.size() + fields.size(), StyleOf(*record, target_.driver)};
    for (const tagQelLabelItem& item : plan.items) fields.push_back(item.field);
  }
  if (fields.empty()) return kDrawDone;
  // Other results need no check here, as the pass below opens the same query and reports for
  // itself.
  if (options_.labels_avoid_points && ReservePointSymbols(placer) == kDrawCancelled) return kDrawCancelled;

  return ForEachShown(fields, [&](DrawnFeature& feature, const ThemeItem* item, FeatureCursor& cursor) {
    const LabelPlan& plan = plans[static_cast<size_t>(feature.kind)];
    // The plan for texts is never filled, so texts leave here too.
    if (plan.items.empty() || (item && !item->range.ShowsLabels(target_.limit_scale))) return;

    // Reads attributes when the placer asks for the text. It refers to the cursor's current
    // record, so it must not be called after the cursor has moved on.
    const LabelPlacer::Text text = [&plan, &cursor] {
      const CRecord& record = cursor.record();
      return ComposeLabel(plan.items,
                          [&](size_t i) { return record.CvtFldToString(cursor.columns()[plan.first_field + i]); });
    };
    // Sizes and distances for the placer are in window pixels, so the coordinates have to be as
    // well.
    ToWindow(target_.driver, feature);
    if (feature.kind == Kind::kPoint) {
      for (const D_DOT point : feature.paths.xy) placer.LabelPoint(point, SizeOfPoint(feature) / 2, text, plan.style);
    } else if (feature.kind == Kind::kLine) {
      placer.LabelLine(feature.paths, target_.driver.LineWidth(feature.symbols.line) / 2, text, plan.style);
    } else {
      placer.LabelRegion(feature.paths, text, plan.style);
    }
  });
}

}  // namespace lumbra
