#include "lumbra/feature/shared/layer_case.h"

#include "platform/geodb/sets/sets.h"

namespace lumbra {

HRESULT LayerCaseImpl::SetTextCase(CaseType type, OptionalText text) {
  ClearCase();
  if (text) case_ = {type, std::string(*text)};
  return S_OK;
}

HRESULT LayerCaseImpl::SetCaseRegion(std::span<const D_DOT> points, std::span<const int32_t> part_point_counts,
                                     int16_t mode) {
  // An empty array is how our platform passes none, which leaves the case as it was.
  if (points.empty() || part_point_counts.empty()) return S_FALSE;

  size_t covered = 0;
  for (const int32_t count : part_point_counts) {
    if (count < 0) return S_FALSE;
    covered += static_cast<size_t>(count);
  }
  if (covered > points.size()) return S_FALSE;

  // A part without points adds no ring, and a region without rings lets nothing through.
  CPolygon region;
  region.Set(points, part_point_counts);

  ClearCase();
  case_ = {CaseType::kRegion, {}, std::move(region), mode};
  return S_OK;
}

bool LayerCaseImpl::SelectCase(CAttributeSpace& cls, CObjectSet* set, const D_RECT* view) const {
  const auto keep_in_view = [&] { return !view || set->RectSelect(view, set, SpatialMode::kNear); };
  switch (case_.type) {
    case CaseType::kCondition:
      return cls.RectSelect(view, set, SpatialMode::kNear, {.filter = case_.text});
    case CaseType::kRegion:
      return cls.RegSelect(case_.region, set, static_cast<SpatialMode>(case_.mode)) && keep_in_view();
    case CaseType::kText:
      return cls.InfoSelect(case_.text, set) && keep_in_view();
    case CaseType::kNone:
      break;
  }
  return false;
}

DrawResult LayerCaseImpl::DrawClassOrCase(IDisplay& display, CAttributeSpace* cls) const {
  if (!cls || !HasCase()) return display.DrawClass(cls);

  const std::unique_ptr<CObjectSet> set = MakeSetFor(cls->GetSpaceType());
  set->SetCursorType(CSetCursor::kForwardOnly);
  SelectCase(*cls, set.get());
  display.DrawSet(cls, set.get());
  return kDrawDone;
}

}  // namespace lumbra
