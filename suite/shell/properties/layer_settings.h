#pragma once

#include <string>
#include <vector>

#include "lumbra/document/interfaces/map_layer.h"
#include "lumbra/feature/simple/display_options.h"
#include "platform/display/labels/label_info.h"
#include "platform/geometry/rect.h"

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

    friend bool operator==(const Values&, const Values&) = default;
  };

  static bool IsFor(IMapLayer&) { return true; }
  explicit GeneralSettings(IMapLayer& layer);
  std::string WriteTo(IMapLayer& layer);
  bool Unchanged() const { return values == written_; }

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

/// What a layer's saved filter lets it show: the features that meet a condition and lie in a rectangle. A spatial
/// filter can be changed but not taken away, since the layers offer no way to.
class FilterSettings {
 public:
  using Subject = IMapLayer;

  struct Values {
    friend bool operator==(const Values&, const Values&) = default;

    std::string condition;
    bool by_rectangle = false;
    D_RECT rectangle;
    bool by_bounds = false;    ///< An object counts by its bounds.
    bool inside_only = false;  ///< Only what lies wholly inside counts.
  };

  static bool IsFor(IMapLayer& layer);
  explicit FilterSettings(IMapLayer& layer);
  std::string WriteTo(IMapLayer& layer);
  bool Unchanged() const { return values == written_; }

  /// Whether the saved spatial filter is a rectangle, which this page shows, rather than a polygon.
  bool HasPolygon() const { return has_polygon_; }
  bool HasRectangle() const { return written_.by_rectangle; }

  Values values;
  std::vector<std::string> fields;  ///< Those that a condition can name.

 private:
  Values written_;
  bool has_polygon_ = false;
};

/// The dynamic notes and the display mode of a layer of features.
class NoteSettings {
 public:
  using Subject = IMapLayer;

  struct Values {
    friend bool operator==(const Values&, const Values&) = default;

    bool shown = false;
    std::string field;
    int16_t mode = 0;
    int32_t font = 0;
    int16_t size = 0;
    int32_t colour = 0;
    int32_t display_mode = 0;
  };

  static bool IsFor(IMapLayer& layer);
  explicit NoteSettings(IMapLayer& layer);
  std::string WriteTo(IMapLayer& layer);

  Values values;
  std::vector<std::string> fields;  ///< Those that a note can show.

 private:
  Values written_;
};

/// Where a layer without a data URL finds its class: the data server, the login, and the IDs of the database and the
/// class. The password is never read out: a new one replaces it, and none leaves it as it was.
class LoginSettings {
 public:
  using Subject = IMapLayer;

  struct Values {
    friend bool operator==(const Values&, const Values&) = default;

    std::string server;
    int32_t database_id = 0;
    int32_t class_id = 0;
    std::string login;
  };

  static bool IsFor(IMapLayer& layer);
  explicit LoginSettings(IMapLayer& layer);
  std::string WriteTo(IMapLayer& layer);

  bool HasPassword() const { return has_password_; }

  Values values;
  std::string new_password;

 private:
  Values written_;
  bool has_password_ = false;
};

}  // namespace lumbra
