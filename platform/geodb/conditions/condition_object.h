#pragma once

#include <string>
#include <string_view>

#include "platform/geometry/shapes.h"

namespace lumbra {

/// How an object must lie to an area. A mode that is not listed counts as `kIntersects`.
enum class SpatialMode : int16_t {
  kInside = 0,
  kIntersects = 1,
  /// The cheapest, for drawing: every object whose bounds meet the area's, and perhaps a few more.
  kNear = 2,
};

/// What to select: a clause over the attributes, and a polygon or a rectangle. Either may be absent.
class CConditionOBJ {
 public:
  CConditionOBJ() = default;
  explicit CConditionOBJ(std::string_view clause) : clause_(clause) {}

  /// The text is kept as it is, and parsed by the select.
  void SetAttCondition(std::string_view clause) { clause_ = clause; }
  const std::string& GetAttCondition() const { return clause_; }

  // Each replaces the area.
  void SetSpaCondition(const CPolygon& polygon, SpatialMode mode);
  void SetSpaCondition(const D_RECT& rect, bool by_bounds = false, bool inside_only = false);
  /// The rectangle with a mode and a flag as numbers, kept as given: a nonzero mode selects by bounds, a nonzero flag
  /// only what lies inside.
  void SetSpaRectCondition(const D_RECT& rect, int16_t mode, int16_t flag);

  // False unless the area has that form. Every out-pointer may be null.
  bool GetSpaCondition(CPolygon* polygon, SpatialMode* mode = nullptr) const;
  bool GetSpaCondition(D_RECT* rect, bool* by_bounds = nullptr, bool* inside_only = nullptr) const;
  bool GetSpaRectCondition(D_RECT* rect, int16_t* mode, int16_t* flag) const;

  bool IsEmpty() const { return clause_.empty() && area_ == Area::kNone; }

  /// No bytes for an empty condition.
  std::string Save() const;
  /// False, and no change, for bytes that `Save` did not give.
  bool Load(std::string_view bytes);

 private:
  enum class Area : uint8_t { kNone, kPolygon, kRectangle };

  template <class Archive>
  friend void Transfer(Archive& ar, CConditionOBJ& condition);

  std::string clause_;
  Area area_ = Area::kNone;
  CPolygon polygon_;
  SpatialMode mode_ = SpatialMode::kIntersects;
  D_RECT rect_;
  int16_t rect_mode_ = 0;
  int16_t rect_flag_ = 0;
};

}  // namespace lumbra
