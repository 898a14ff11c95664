// The select tools of a simple-feature layer.

#include <algorithm>
#include <cmath>

#include "lumbra/feature/simple/simple_feature_layer.h"
#include "platform/display/driver/symbol_library.h"
#include "platform/framework/host_document.h"
#include "platform/framework/preferences.h"
#include "platform/geodb/classes/feature_classes.h"
#include "platform/geodb/sets/sets.h"

namespace lumbra {
namespace {

constexpr double kSmallestDistance = 0.00001;
constexpr double kDefaultDistance = 1;
constexpr int kSymbolSearchAttempts = 4;

D_DOT SymbolScaleOf(const CSFeatureCls& cls) {
  // Starts at 1 so that a scale which GetScaleXY does not write leaves the size unchanged.
  D_DOT scale{1, 1};
  cls.GetScaleXY(&scale.x, &scale.y);
  return scale;
}

// The symbol comes by value, so scaling changes only this copy and not the feature's record. A
// width of 4 with a factor of 2.5 becomes 10.
D_RECT SymbolRectangle(D_DOT point, PNTSYMBOL_INFOstruct symbol, D_DOT factors) {
  symbol.width = static_cast<float>(symbol.width * factors.x);
  symbol.height = static_cast<float>(symbol.height * factors.y);
  return GetSubgrRange(point, symbol);
}

// A shape that is not made of points gives an empty span, which both callers treat as no match.
std::span<const D_3DOT> PointsOf(const Feature& feature) {
  const auto* const points = dynamic_cast<const CPoints*>(&feature.shape.get());
  return points ? points->xyz : std::span<const D_3DOT>();
}

// Tests only the first point of each feature, with one factor for width and height, and drops
// features whose symbol rectangle misses the given one.
void FilterPointsBySymbolRect(CObjectSet& set, const D_RECT& rectangle, double symbol_scale) {
  KeepFeatures(set, [&](const Feature& feature) {
    const auto points = PointsOf(feature);
    return !points.empty() && SymbolRectangle({points[0].x, points[0].y}, feature.point, {symbol_scale, symbol_scale})
                                  .Intersects(rectangle);
  });
}

// Null when there is no document, no active view or no display, so callers must test it.
Ref<IDisplay> ActiveDisplay() {
  Ref<IMapView> view;
  Ref<IDisplay> display;
  if (const auto document = g_GetDocument()) document->get_ActiveView(&view);
  if (view) view->get_Display(&display);
  return display;
}

/// Selects the points whose symbols cover the centre of `search` on the screen. A large symbol may belong to a point
/// far away, so the search widens a few times.
bool SelectPointsBySymbol(CSFeatureCls& cls, ITransformation& view, D_RECT search, const SelectOptions& options,
                          CObjectSet* set) {
  const bool device_sized = view.GetUnitMode() == UnitMode::kDeviceSize;
  const D_DOT symbol_scale = SymbolScaleOf(cls);
  const D_DOT map_factors{symbol_scale.x * view.GetParameters().scale_x, symbol_scale.y * view.GetParameters().scale_y};
  // Symbols of device size are measured in screen pixels per millimetre, whatever the map scale.
  // Others follow the class's symbol scale times the view's scale.
  const D_DOT factors = device_sized ? D_DOT{kScreenPixelsPerMillimetre, kScreenPixelsPerMillimetre} : map_factors;
  const D_DOT growth = device_sized ? symbol_scale : map_factors;

  // Taken before the loop, so widening the search does not move the point that is tested. Symbols
  // and click are compared in window coordinates.
  const D_DOT click = view.LpToWp(search.Centre());
  const auto is_hit = [&](const Feature& feature) {
    return std::ranges::any_of(PointsOf(feature), [&](const D_3DOT& point) {
      const D_DOT centre = view.LpToWp({point.x, point.y});
      return SymbolRectangle(centre, feature.point, factors).Contains(click);
    });
  };

  // Each miss adds the width times the growth factor on both sides, and likewise for the height.
  // With a width of 2 and a growth of 1, the four searches are 2, 6, 18 and 54 wide. The set
  // counts as found only if a feature remains after the symbol test.
  for (int attempt = 0; attempt < kSymbolSearchAttempts; ++attempt) {
    if (cls.RectSelect(&search, set, SpatialMode::kIntersects, options) && KeepFeatures(*set, is_hit) > 0) return true;
    const D_DOT margin{search.Width() * growth.x, search.Height() * growth.y};
    search = {search.xmin - margin.x, search.ymin - margin.y, search.xmax + margin.x, search.ymax + margin.y};
  }
  return false;
}

}  // namespace

HRESULT CSFeatureLayer::RectSelect(const D_RECT* rectangle, int32_t sub_type, SelectType type) {
  auto* const cls = DataClassAs<CSFeatureCls>();
  const std::string filter = BuildLayerNoFilter();
  if (!cls || filter == kAllLayerTurnOff) return S_FALSE;

  const SpatialMode mode = CurrentPreferences().select_contained_only ? SpatialMode::kInside : SpatialMode::kIntersects;
  return SelectAndMerge(type, [&](CObjectSet* set) {
    if (!cls->RectSelect(rectangle, set, mode, {filter, static_cast<int8_t>(sub_type)})) return false;
    // For points of a legacy source the class's answer is narrowed further by symbol rectangle.
    // This only removes features; it does not add points outside the rectangle whose symbols reach
    // into it.
    if (rectangle && Geometry() == SimpleGeometry::kPoint && IsLegacyDataSource(*cls)) {
      FilterPointsBySymbolRect(*set, *rectangle, SymbolScaleOf(*cls).y);
    }
    return true;
  });
}

HRESULT CSFeatureLayer::PntSelect(double x, double y, double distance, int32_t sub_type, SelectType type) {
  auto* const cls = DataClassAs<CSFeatureCls>();
  const std::string filter = BuildLayerNoFilter();
  if (!cls) return S_FALSE;
  if (filter == kAllLayerTurnOff) return S_OK;

  // The sign is dropped and a distance near zero is replaced: -3 searches 3 around the point, and
  // 0 searches 1.
  const double reach = std::abs(distance) > kSmallestDistance ? std::abs(distance) : kDefaultDistance;
  const D_RECT search = D_RECT::Around({x, y}, reach);
  const SelectOptions options{filter, static_cast<int8_t>(sub_type)};
  if (Geometry() != SimpleGeometry::kPoint) {
    return SelectAndMerge(
        type, [&](CObjectSet* set) { return cls->RectSelect(&search, set, SpatialMode::kIntersects, options); });
  }

  // Points need the view to turn map positions into screen positions, so without one nothing is
  // selected and the old selection stays.
  const Ref<IDisplay> display = ActiveDisplay();
  const Ref<ITransformation> view = display ? display->GetTransformation() : nullptr;
  if (!view) return S_FALSE;

  const HRESULT result =
      SelectAndMerge(type, [&](CObjectSet* set) { return SelectPointsBySymbol(*cls, *view, search, options, set); });
  // A failed search that was to replace the selection empties it, so a click on bare ground
  // deselects. With any other type the selection is left alone.
  if (result == S_OK || type != COPYSECTION) return result;

  selection_->UpdateSet({});
  has_selection_ = false;
  return result;
}

// Without a class the callback reports failure.
HRESULT CSFeatureLayer::ConditionSelect(std::string_view condition, int32_t sub_type, SelectType) {
  CStoredCls* const cls = GetDataClass();
  return SelectAndMerge(COPYSECTION, [&](CObjectSet* set) {
    return cls && cls->AttSelect(condition, set, {.type = static_cast<int16_t>(sub_type)});
  });
}

HRESULT CSFeatureLayer::RegSelect(const CPolygon* region, int32_t sub_type, SelectType type) {
  const std::string filter = BuildLayerNoFilter();
  // Returns before has_selection_ is touched, so the earlier selection and its flag stay.
  if (!region || filter == kAllLayerTurnOff) return S_OK;

  // Whatever the type, the region is selected first and the flag tells whether that worked.
  CStoredCls* const cls = GetDataClass();
  const std::unique_ptr<CObjectSet> chosen = MakeSetFor(Rules().class_kind);
  // The flag depends on the class and its search, not on the merge below, which runs only if the
  // search worked.
  has_selection_ =
      cls && cls->RegSelect(*region, chosen.get(), SpatialMode::kIntersects, {filter, static_cast<int16_t>(sub_type)});
  return OkOrFalse(has_selection_ && MergeSelection(*selection_, chosen.get(), type));
}

HRESULT CSFeatureLayer::GetSelDataSet(Ref<ILongArray>* sets, int32_t) {
  // A null pointer is passed over, and the sub type plays no part.
  if (sets) *sets = SetArray(true);
  return S_FALSE;
}

}  // namespace lumbra
