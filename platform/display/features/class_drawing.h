#pragma once

#include <functional>
#include <optional>

#include "platform/display/features/draw_options.h"
#include "platform/display/features/feature_cursor.h"
#include "platform/display/themes/classifier.h"

namespace lumbra {

class LabelPlacer;
class ViewTransformation;

/// One pass over the objects of a class or set: their symbols, their highlight or their labels.
class ClassDrawing {
 public:
  struct Target {
    KernelDriver& driver;
    ViewTransformation& view;
    const std::function<bool()>& break_poll;
    /// The display scale as the limits of labels and theme items count it.
    double limit_scale;
  };

  /// With a `classification`, features take the symbols and the visibility of their items.
  ClassDrawing(const Target& target, const DrawOptions& options, FeatureQuery query,
               const Classification* classification);

  DrawResult DrawSymbols();
  DrawResult DrawHighlight(const HighlightStyle& style);
  DrawResult DrawLabels(ILabelInfo& info, LabelPlacer& placer);

 private:
  template <class Visitor>
  DrawResult ForEachShown(std::vector<std::string> more_fields, Visitor visit);
  const ThemeItem* ItemOf(FeatureCursor& cursor) const;
  double SizeOfPoint(const DrawnFeature& feature) const;
  DrawResult ReservePointSymbols(LabelPlacer& placer);

  Target target_;
  const DrawOptions& options_;
  FeatureQuery query_;
  const Classification* classification_;
  std::optional<Classifier> classifier_;
  /// Those of the classification.
  std::vector<std::string> fields_;
};

}  // namespace lumbra
