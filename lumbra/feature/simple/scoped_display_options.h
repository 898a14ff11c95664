#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "lumbra/feature/simple/display_options.h"

namespace lumbra {

/// Hands a layer's options to a display and its driver for one drawing, and leaves none of them for the next layer. A
/// display that takes no options is left alone.
class ScopedDisplayOptions {
 public:
  /// `geometry` is the class's `SimpleGeometry`. The options must outlive this object.
  ScopedDisplayOptions(IDisplay& display, DisplayOptions& options, int16_t geometry);
  ScopedDisplayOptions(const ScopedDisplayOptions&) = delete;
  ScopedDisplayOptions& operator=(const ScopedDisplayOptions&) = delete;
  ~ScopedDisplayOptions();

  /// Whether labels keep off the point symbols, and the list, or null, in which themes note the sizes that they give
  /// them.
  void SetPointRectangles(bool needed, ThemePointSizes* theme_sizes);

 private:
  void Set(std::string_view name, const Variant& value);
  template <class Record>
  void SetSpare(SpareSymbol<Record>& symbol);
  void SetRegionFill(DisplayOptions& options);
  void SetDriverFlags(const DisplayOptions& options, int16_t geometry, std::optional<double> scale);

  Ref<IDisplayOptionSet> option_set_;
  std::vector<std::string_view> names_;
  ScopedDriverSettings driver_;
};

/// The transparency and the reduced lines of a layer, which apply to its features but not to its labels. The
/// transparency is set at once, the reduced lines once the display options are in place; both end together.
class ScopedFeatureOptions {
 public:
  ScopedFeatureOptions(IDisplay& display, IDocumentItem& layer);
  ScopedFeatureOptions(const ScopedFeatureOptions&) = delete;
  ScopedFeatureOptions& operator=(const ScopedFeatureOptions&) = delete;
  ~ScopedFeatureOptions();

  void ReduceLines();

 private:
  IDisplay& display_;
  IDocumentItem& layer_;
};

}  // namespace lumbra
