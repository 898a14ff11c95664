// How an annotation layer selects and highlights.

#include "lumbra/layers/annotation/annotation_layer.h"
#include "platform/display/driver/color_library.h"
#include "platform/geodb/classes/feature_classes.h"
#include "platform/geometry/region.h"

namespace lumbra {
namespace {

bool HoldsCornerOf(const D_RECT& outer, const D_RECT& other) {
  const auto holds_x = [&](double x) { return outer.xmin <= x && x <= outer.xmax; };
  const auto holds_y = [&](double y) { return outer.ymin <= y && y <= outer.ymax; };
  return (holds_x(other.xmin) || holds_x(other.xmax)) && (holds_y(other.ymin) || holds_y(other.ymax));
}

/// Of what a server of older data found, keeps the annotations whose stored box lies in `sure`, and the texts whose
/// extent `is_hit`. A text without characters has no extent, and leaves the set unchecked.
void RefineLegacySelection(CAnnotationCls& cls, CObjectSet& set, const D_RECT& sure,
                           const std::function<bool(const D_RECT& extent)>& is_hit) {
  if (!IsLegacyDataSource(cls)) return;

  double scale = 1;
  cls.GetScaleXY(nullptr, &scale);

  bool met_empty_text = false;
  const std::vector<ObjectId> kept = FeaturesWhere(set, [&](const Feature& feature) {
    if (sure.Contains(feature.shape.get().CalRect())) return true;
    if (feature.annotation.type != CAnnDat::kText) return false;

    met_empty_text |= feature.annotation.text.empty();
    return is_hit(feature.annotation.CalRect(feature.position, {scale, scale}));
  });
  if (!met_empty_text) set.UpdateSet(kept);
}

}  // namespace

HRESULT CAnnotationLayer::RectSelect(const D_RECT* rectangle, int32_t, SelectType type) {
  CAnnotationCls* const cls = OpenedClass();
  const std::string filter = BuildLayerNoFilter();
  if (!cls || filter == kAllLayerTurnOff) return S_FALSE;

  return SelectAndMerge(type, [&](CObjectSet* set) {
    if (!cls->RectSelect(rectangle, set, SpatialMode::kIntersects, {filter})) return false;
    if (!rectangle) return true;

    RefineLegacySelection(*cls, *set, *rectangle, [&](const D_RECT& extent) {
      return HoldsCornerOf(*rectangle, extent) || HoldsCornerOf(extent, *rectangle);
    });
    return true;
  });
}

HRESULT CAnnotationLayer::PntSelect(double x, double y, double distance, int32_t sub_type, SelectType type) {
  const D_RECT rectangle = pick_scale_.RectangleAround({x, y}, distance);
  return RectSelect(&rectangle, sub_type, type);
}

HRESULT CAnnotationLayer::ConditionSelect(std::string_view condition, int32_t, SelectType) {
  CAnnotationCls* const cls = OpenedClass();
  return SelectAndMerge(COPYSECTION, [&](CObjectSet* set) { return cls && cls->AttSelect(condition, set); });
}

HRESULT CAnnotationLayer::RegSelect(const CPolygon* region, int32_t, SelectType) {
  CAnnotationCls* const cls = OpenedClass();
  if (!cls || !region) return S_FALSE;

  const std::string filter = BuildLayerNoFilter();
  if (filter == kAllLayerTurnOff) return S_OK;

  return SelectAndMerge(COPYSECTION, [&](CObjectSet* set) {
    if (!cls->RegSelect(*region, set, SpatialMode::kIntersects, {filter})) return false;

    const Region area(*region);
    RefineLegacySelection(*cls, *set, D_RECT::Nothing(),
                          [&](const D_RECT& extent) { return area.Intersects(CPolygon(extent)); });
    return true;
  });
}

HRESULT CAnnotationLayer::FocusDraw(IDisplay* display, const D_RECT* area, int32_t sub_type, int16_t, int32_t colour) {
  if (display && OpenedClass()) focus_colour_ = colour;
  return FlashDraw(display, area, sub_type, colour);
}

HRESULT CAnnotationLayer::FlashDraw(IDisplay* display, const D_RECT*, int32_t, int32_t colour) {
  if (!display) return S_FALSE;
  if (CAnnotationCls* const cls = OpenedClass()) {
    DrawHighlight(*display, cls, *selection_, SelectionStyle(colour, colour));
  }
  return S_OK;
}

HRESULT CAnnotationLayer::ClearFocusDraw(IDisplay* display, const D_RECT*) {
  if (!display) return S_FALSE;
  if (CAnnotationCls* const cls = OpenedClass()) {
    EraseHighlight(*display, cls, *selection_, SelectionStyle(kWhiteColorNo, kWhiteColorNo));
  }
  return S_OK;
}

HRESULT CAnnotationLayer::GetSelDataSet(Ref<ILongArray>* sets, int32_t) {
  if (!sets) return S_FALSE;
  Ref<ILongArray> array = SetArray(has_selection_);
  return array ? Give(sets, std::move(array)) : S_FALSE;
}

}  // namespace lumbra
