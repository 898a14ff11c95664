#pragma once

#include <optional>

#include "mapcache/grid_index.h"
#include "mapcache/info_cache.h"
#include "mapcache/layering_cache.h"
#include "mapcache/symbol_cache.h"
#include "mapcache/theme_cache.h"
#include "mapcache/transformation.h"

namespace lumbra {

class CAnnotationCls;
class CSFeatureCls;
struct Feature;

/// Why a layer is not cached.
enum class LeftOut {
  kOtherKind,   ///< It has no class: an image or a group, or a layer whose data did not open.
  kUnreadable,  ///< Its class cannot be read, or not whole.
  kIdsTooWide,  ///< Its IDs span more than the cache takes room for.
  kNoThemes,    ///< It has no list of themes to read.
};

/// A simple-feature or annotation layer in memory. It keeps no reference to the layer.
class CQelMapLayerCache {
 public:
  CQelMapLayerCache() = default;
  // Its index reads its own features.
  CQelMapLayerCache(const CQelMapLayerCache&) = delete;
  CQelMapLayerCache& operator=(const CQelMapLayerCache&) = delete;
  virtual ~CQelMapLayerCache() = default;

  /// False, with `why`, when the layer is not cached.
  bool Cache(IMapLayer& layer, LeftOut* why = nullptr);

  /// Without a `theme_name`, the theme that is on draws; a name that no theme has gives the features' own symbols.
  /// False when the layer does not show at this scale.
  bool Draw(KernelDriver& driver, const CQelTranformation& transformation, const D_RECT& world,
            std::optional<std::string_view> theme_name) const;

  /// Drops the features and their symbols; the layer's settings, themes and grades stay.
  void Clear();

  const CQelMapLayerVectorCache& vectors() const { return vectors_; }

 protected:
  /// Each feature labelled as `label_spec` says.
  bool CacheSFCls(CSFeatureCls& cls, std::string_view label_spec);
  bool CacheACls(CAnnotationCls& cls);

  // The index of the symbol in its table.
  int32_t CacheSymbol(const PNTSYMBOL_INFOstruct& point) { return symbols_.AddPntInf(point); }
  int32_t CacheSymbol(const LINSTYLE_INFOstruct& line) { return symbols_.AddLinInf(line); }
  int32_t CacheSymbol(const PATTERN_INFOstruct& region) { return symbols_.AddRegInf(region); }
  int32_t CacheSymbol(const ANN_STR_INFO& annotation) { return symbols_.AddAnnInf(annotation); }

 private:
  class Drawing;

  /// A class of one family of shapes takes only shapes of that family; a mixed one takes any.
  bool CacheFeatures(CSpatialCls& cls, std::string_view label_spec);
  void TakeEveryObjectId();
  void Add(const Feature& feature, std::string_view label, int16_t class_geometry);

  CQelMapLayerInfoCache info_;
  CQelMapLayerSymbolCache symbols_;
  CQelMapLayerVectorCache vectors_;
  CQelMapLayerThemeCache themes_;
  CQelMapLayerLayeringCache layering_;
  CQelMapLayerGridIndex grid_;
};

/// What a simple-feature layer labels its features with; empty for none.
std::string GetLayerLabelSpec(IMapLayer& layer);

}  // namespace lumbra
