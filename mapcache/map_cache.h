#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/display/raster/image.h"
#include "platform/geometry/rect.h"

namespace lumbra {

class CQelMapLayerCache;
class CQelProject;
class KernelDriver;
enum class LeftOut;

/// A project's map in memory, from which any extent is drawn without going back to the geodatabase. It keeps no
/// reference to the project.
class CQelMapCache {
 public:
  CQelMapCache();
  ~CQelMapCache();

  /// Items that cannot be cached are left out. A second call caches each item anew where it can, and keeps the first
  /// call's layer where it cannot. With `huanyuan` the map is drawn with its symbols.
  bool Cache(CQelProject* project, bool huanyuan, bool high_quality);

  /// `states` and `themes` go by project item, as far as they reach: a state of 0 hides the layer, and a name chooses
  /// its theme. Always true: a layer that cannot show draws nothing.
  bool Draw(KernelDriver& driver, const D_RECT& world, const RECT& device, std::span<const int> states = {},
            std::span<const std::string> themes = {}) const;

  /// Whether the project item of this index is drawn.
  bool HoldsItem(size_t item) const { return item < layers_.size() && layers_[item]; }
  /// Why the project item of this index is not drawn; for one that is, nothing.
  std::optional<LeftOut> WhyLeftOut(size_t item) const;

  bool NeedHuanyuan() const { return huanyuan_; }
  bool NeedHighQuality() const { return high_quality_; }

 private:
  std::vector<std::unique_ptr<CQelMapLayerCache>> layers_;  ///< By item; null for one that is not cached.
  std::vector<LeftOut> left_out_;                           ///< By item; for one that is cached, any.
  bool huanyuan_ = false;
  bool high_quality_ = false;
};

}  // namespace lumbra
