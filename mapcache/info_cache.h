#pragma once

#include <optional>
#include <string>

#include "lumbra/document/interfaces/map_layer.h"
#include "platform/display/feature_symbols.h"
#include "platform/object/guid.h"
#include "platform/object/variant.h"

namespace lumbra {

class CSpatialCls;

/// The open class of a simple-feature or an annotation layer; null for any other.
CSpatialCls* GetXClsPtrByLayer(IMapLayer& layer);

// A layer's property of that name, converted; 0, the default or null when the layer has none or it does not convert.
std::optional<Variant> GetLayerProp(IMapLayer& layer, std::string_view name);
int16_t GetLayerPropShort(IMapLayer& layer, std::string_view name);
int32_t GetLayerPropBool(IMapLayer& layer, std::string_view name);
double GetLayerPropDouble(IMapLayer& layer, std::string_view name, double default_value);
/// The layer's own record, to be copied at once.
template <SymbolRecord Record>
const Record* GetLayerPropStruct(IMapLayer& layer, std::string_view name) {
  const std::optional<Variant> value = GetLayerProp(layer, name);
  return value ? value->address<const Record>() : nullptr;
}

/// A layer's settings. One that the layer does not publish reads as zero.
struct CQelMapLayerInfoCache {
  enum RegionFill : int16_t { kFill = 0, kBorder = 1, kFillAndBorder = 2 };

  /// Always true: an option that cannot be read keeps its zero.
  bool Cache(IMapLayer& layer);

  bool ShowsAt(double scale) const {
    return min_scale <= max_scale && (max_scale <= 0 || (min_scale <= scale && scale <= max_scale));
  }

  bool is_annotation = false;  ///< As the layer cache finds its class.
  std::string name;
  double min_scale = 0;
  double max_scale = 0;
  double symbol_scale = 1;
  int16_t region_fill = kFill;
  LINSTYLE_INFOstruct region_border;
  // Switches are on when they are not 0.
  int32_t plain_when_far = 0;
  double plain_below_scale = 0;
  int32_t caps_symbol_size = 0;
  double symbol_size_cap = 0;

  // The drawing does not use these.
  Guid symbol_library;
  int16_t transparency = 0;
  int32_t uses_spare_point = 0;
  int32_t uses_spare_line = 0;
  int32_t uses_spare_region = 0;
  FeatureSymbols spare_symbols;
  int32_t shows_direction = 0;
  LINSTYLE_INFOstruct direction_line;
};

}  // namespace lumbra
