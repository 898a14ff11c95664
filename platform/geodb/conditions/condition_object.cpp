/*
 * Keeps a clause and at most one area, and turns them into bytes and back. `area_` tells which of
 * the area members count; setters leave the others as they were, and getters for another form
 * return false without touching their out-pointers. One `Transfer` serves both directions, so
 * reading and writing share the same layout.
 */
#include "platform/geodb/conditions/condition_object.h"

#include "platform/storage/archive.h"

namespace lumbra {

template <class Archive>
void Transfer(Archive& ar, CConditionOBJ& condition) {
  ar(Signature{"CND1"}, CountedText(condition.clause_), condition.area_);
  if (condition.area_ == CConditionOBJ::Area::kPolygon) {
    ar(condition.mode_, CountedList(condition.polygon_.xy), CountedList(condition.polygon_.ne));
  } else if (condition.area_ == CConditionOBJ::Area::kRectangle) {
    // Stored as 0 or 1, so a mode of 3 becomes 1 here; its exact value goes into the
    // `RectangleNumbers` that `Save` appends.
    bool by_bounds = condition.rect_mode_ != 0;
    bool inside_only = condition.rect_flag_ != 0;
    ar(condition.rect_, StoredAs<uint8_t>(by_bounds), StoredAs<uint8_t>(inside_only));
    // Only reading may assign these: on a write it would flatten a mode of 3 to 1 in the condition
    // being saved.
    if constexpr (Archive::kReading) {
      condition.rect_mode_ = by_bounds;
      condition.rect_flag_ = inside_only;
    }
  }
}

/// The rectangle's numbers follow the switches, which earlier writers stored alone.
struct RectangleNumbers {
  int16_t mode;
  int16_t flag;
};

template <class Archive>
void Transfer(Archive& ar, RectangleNumbers& numbers) {
  ar(numbers.mode, numbers.flag);
}

void CConditionOBJ::SetSpaCondition(const CPolygon& polygon, SpatialMode mode) {
  area_ = Area::kPolygon;
  polygon_ = polygon;
  mode_ = mode;
}

void CConditionOBJ::SetSpaCondition(const D_RECT& rect, bool by_bounds, bool inside_only) {
  SetSpaRectCondition(rect, by_bounds, inside_only);
}

void CConditionOBJ::SetSpaRectCondition(const D_RECT& rect, int16_t mode, int16_t flag) {
  area_ = Area::kRectangle;
  rect_ = rect;
  rect_mode_ = mode;
  rect_flag_ = flag;
}

bool CConditionOBJ::GetSpaCondition(CPolygon* polygon, SpatialMode* mode) const {
  if (area_ != Area::kPolygon) return false;

  if (polygon) *polygon = polygon_;
  if (mode) *mode = mode_;
  return true;
}

bool CConditionOBJ::GetSpaCondition(D_RECT* rect, bool* by_bounds, bool* inside_only) const {
  if (area_ != Area::kRectangle) return false;

  if (rect) *rect = rect_;
  if (by_bounds) *by_bounds = rect_mode_ != 0;
  if (inside_only) *inside_only = rect_flag_ != 0;
  return true;
}

bool CConditionOBJ::GetSpaRectCondition(D_RECT* rect, int16_t* mode, int16_t* flag) const {
  if (area_ != Area::kRectangle) return false;

  if (rect) *rect = rect_;
  if (mode) *mode = rect_mode_;
  if (flag) *flag = rect_flag_;
  return true;
}

std::string CConditionOBJ::Save() const {
  if (IsEmpty()) return {};
  if (area_ != Area::kRectangle) return ToBytes(*this);
  return ToBytes(*this, RectangleNumbers{rect_mode_, rect_flag_});
}

bool CConditionOBJ::Load(std::string_view bytes) {
  // Filled apart from this object, so that a failed load changes nothing. Empty bytes leave it at
  // its defaults, which gives an empty condition.
  CConditionOBJ loaded;
  Reader reader(bytes);
  if (!bytes.empty()) {
    if (!reader(loaded) || loaded.area_ > Area::kRectangle) return false;
    // Bytes may end after the switches; the numbers then stay 0 or 1. If numbers follow, they must
    // agree with the switches: a switch of 1 accepts a mode of 3 but not of 0.
    if (RectangleNumbers numbers; loaded.area_ == Area::kRectangle && reader.remaining() > 0) {
      if (!reader(numbers) || (numbers.mode != 0) != (loaded.rect_mode_ != 0) ||
          (numbers.flag != 0) != (loaded.rect_flag_ != 0)) {
        return false;
      }
      loaded.rect_mode_ = numbers.mode;
      loaded.rect_flag_ = numbers.flag;
    }
    if (reader.remaining() > 0) return false;
  }

  *this = std::move(loaded);
  return true;
}

}  // namespace lumbra
