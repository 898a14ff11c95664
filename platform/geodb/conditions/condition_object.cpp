#include "platform/geodb/conditions/condition_object.h"

#include "platform/storage/archive.h"

namespace lumbra {

template <class Archive>
void Transfer(Archive& ar, CConditionOBJ& condition) {
  ar(Signature{"CND1"}, CountedText(condition.clause_), condition.area_);
  if (condition.area_ == CConditionOBJ::Area::kPolygon) {
    ar(condition.mode_, CountedList(condition.polygon_.xy), CountedList(condition.polygon_.ne));
  } else if (condition.area_ == CConditionOBJ::Area::kRectangle) {
    ar(condition.rect_, StoredAs<uint8_t>(condition.by_bounds_), StoredAs<uint8_t>(condition.inside_only_));
  }
}

void CConditionOBJ::SetSpaCondition(const CPolygon& polygon, SpatialMode mode) {
  area_ = Area::kPolygon;
  polygon_ = polygon;
  mode_ = mode;
}

void CConditionOBJ::SetSpaCondition(const D_RECT& rect, bool by_bounds, bool inside_only) {
  area_ = Area::kRectangle;
  rect_ = rect;
  by_bounds_ = by_bounds;
  inside_only_ = inside_only;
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
  if (by_bounds) *by_bounds = by_bounds_;
  if (inside_only) *inside_only = inside_only_;
  return true;
}

std::string CConditionOBJ::Save() const { return IsEmpty() ? std::string() : ToBytes(*this); }

bool CConditionOBJ::Load(std::string_view bytes) {
  CConditionOBJ loaded;
  Reader reader(bytes);
  if (!bytes.empty() && (!reader(loaded) || reader.remaining() > 0 || loaded.area_ > Area::kRectangle)) return false;

  *this = std::move(loaded);
  return true;
}

}  // namespace lumbra
