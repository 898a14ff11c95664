#pragma once

#include <vector>

#include "mapcache/id_map.h"

namespace lumbra {

class CAttributeSpace;
struct IMapLayer;

/// From which display scale on each pipe of a network is shown. It grades whether or not the layer's switch is on.
class CQelMapLayerLayeringCache {
 public:
  /// False, and not valid, unless `layer` is a line layer of a network whose options can grade its class.
  bool Cache(IMapLayer& layer, CAttributeSpace& cls, IdRange ids);

  bool IsValid() const { return !scales_.empty(); }
  bool GetDefaultEnable() const { return enable_; }

  bool ShowsAt(ObjectId id, double scale) const { return !IsValid() || !(scales_[grade_of_id_.Get(id)] > scale); }

 private:
  bool enable_ = false;
  std::vector<double> scales_;  ///< By grade. Grade 0 holds the pipes that no level has.
  PackedIdMap grade_of_id_;
};

}  // namespace lumbra
