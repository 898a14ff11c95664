#pragma once

#include <string>
#include <vector>

#include "lumbra/document/interfaces/map_layer.h"
#include "lumbra/feature/simple/display_options.h"
#include "platform/display/labels/label_info.h"

// What the pages of a layer's sheet edit; see "settings_page.h".

namespace lumbra {

/// The display scales between which something shows.
struct ScaleLimits {
  friend bool operator==(const ScaleLimits&, const ScaleLimits&) = default;

  double minimum = 0;
  double maximum = 0;
};

/// What every layer has. Only what the user changed is written, since other pages and the map change these too.
class GeneralSettings {
 public:
  using Subject = IMapLayer;

  struct Values {
    std::string name;
    uint32_t state = kLayerVisible;
    ScaleLimits scales;
    double symbol_scale = 1;
  };

  static bool IsFor(IMapLayer&) { return true; }
  explicit GeneralSettings(IMapLayer& layer);
  std::string WriteTo(IMapLayer& layer);

  Values values;
  std::string source;  ///< The data URL without its login; empty for a layer that has none.

 private:
  Values written_;
};

/// The display options of a simple-feature layer.
struct DisplaySettings {
  using Subject = IMapLayer;

  static bool IsFor(IMapLayer& layer);
  explicit DisplaySettings(IMapLayer& layer);
  std::string WriteTo(IMapLayer& layer);

  /// Whether the layer's class can hold objects of that `SimpleGeometry`. Any, while the class does not open.
  bool Holds(int16_t kind) const;

  /// A `DriverChoice` here is only its value: -1 leaves the choice to the map.
  DisplayOptions options;
  int16_t geometry = 0;
};

/// The labels of a layer of features. One record serves every kind of geometry that the class holds.
class LabelPageSettings {
 public:
  using Subject = IMapLayer;

  static bool IsFor(IMapLayer& layer);
  explicit LabelPageSettings(IMapLayer& layer);
  std::string WriteTo(IMapLayer& layer);

  bool enabled = false;
  bool avoids_points = true;
  int16_t level = 1;
  LabelRecord record;
  std::vector<std::string> fields;  ///< Those that a label can show.

 private:
  std::vector<LabelKind> kinds_;
};

}  // namespace lumbra
