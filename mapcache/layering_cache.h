#pragma once

#include <span>
#include <vector>

#include "mapcache/id_map.h"
#include "plugin/netlayer/graded_condition.h"

namespace lumbra {

class CAttributeSpace;
struct IMapLayer;

/// The pipes of one level of a network's graded display, and from which display scale on they are shown.
struct tagQelMapLayerLayeringGradeCache {
  int32_t number = 0;  ///< 0 for the pipes that no level has.
  double scale = 0;
};

/// From which display scale on each pipe of a network is shown. It grades whether or not the layer's switch is on.
class CQelMapLayerLayeringCache {
 public:
  static constexpr uint32_t kMostLevels = 254;

  /// False, and not valid, unless `layer` is a line layer of a network whose options can grade its class, and the
  /// class has pipes.
  bool Cache(IMapLayer& layer, CAttributeSpace& cls, IdRange ids);
  void Clear() { *this = {}; }

  bool IsValid() const { return !grades_.empty(); }
  bool GetDefaultEnable() const { return enable_; }

  /// That of the pipe's level; null unless valid.
  const tagQelMapLayerLayeringGradeCache* GetGrade(ObjectId id) const {
    return IsValid() ? &grades_[grade_of_id_.Get(id)] : nullptr;
  }
  bool ShowsAt(ObjectId id, double scale) const { return !IsValid() || lumbra::ShowsAt(GetGrade(id)->scale, scale); }

  /// Every ID from `smallest` to `largest` is in no level, until it is given one up to `most_level`.
  void InitLayeringGradeMap(ObjectId smallest, ObjectId largest, uint32_t most_level = kMostLevels) {
    grade_of_id_ = PackedIdMap({smallest, largest}, most_level);
  }
  void SetLayeringGradeIDs(std::span<const ObjectId> ids, uint32_t level) { grade_of_id_.Set(ids, level); }

 private:
  bool enable_ = false;
  std::vector<tagQelMapLayerLayeringGradeCache> grades_;  ///< By number.
  PackedIdMap grade_of_id_;
};

}  // namespace lumbra
