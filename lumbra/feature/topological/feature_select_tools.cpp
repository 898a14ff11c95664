// The select tools of a feature layer.

#include "lumbra/feature/topological/feature_layer.h"

namespace lumbra {

// With every layer number switched off nothing is selected, whatever the sub-type. The callback
// refers to locals of this method, which is sound because `SelectAndMerge` calls it before
// returning and does not keep it.
HRESULT CFeatureLayer::SelectFeatures(int32_t sub_type, SelectType type, const Select& select) {
  CStoredCls* const cls = GetDataClass();
  const std::string filter = BuildLayerNoFilter();
  if (!cls || filter == kAllLayerTurnOff) return S_FALSE;

  return SelectAndMerge(sub_type, type, [&](CObjectSet* set) {
    // Sub-type 3 fills a feature set and gets the number filter; sub-type 2 fills point, line and
    // region sets, each with empty options.
    const bool whole_features = set->GetSpaceType() == SpaceKind::kFeatureSet;
    return select(*cls, set, whole_features ? SelectOptions{filter} : SelectOptions{});
  });
}

HRESULT CFeatureLayer::RectSelect(const D_RECT* rectangle, int32_t sub_type, SelectType type) {
  if (!rectangle) return S_FALSE;
  return SelectFeatures(sub_type, type, [&](CStoredCls& cls, CObjectSet* set, const SelectOptions& number_filter) {
    return cls.RectSelect(rectangle, set, SpatialMode::kIntersects, number_filter);
  });
}

// The rectangle is a local, which `RectSelect` has finished with when it returns.
HRESULT CFeatureLayer::PntSelect(double x, double y, double distance, int32_t sub_type, SelectType type) {
  const D_RECT rectangle = pick_scale_.RectangleAround({x, y}, distance);
  return RectSelect(&rectangle, sub_type, type);
}

// Topology is turned away first, as its arc and node sets would otherwise reach `AttSelect`. A
// negative sub-type means features, so -1 also selects by attributes.
HRESULT CFeatureLayer::ConditionSelect(std::string_view condition, int32_t sub_type, SelectType type) {
  if (sub_type == FeatureSubType::kTopology) return S_FALSE;
  return SelectFeatures(sub_type, type, [&](CStoredCls& cls, CObjectSet* set, const SelectOptions&) {
    return sub_type == FeatureSubType::kElements ? cls.InfoSelect(condition, set) : cls.AttSelect(condition, set);
  });
}

HRESULT CFeatureLayer::RegSelect(const CPolygon* region, int32_t sub_type, SelectType type) {
  if (!region) return S_FALSE;
  return SelectFeatures(sub_type, type, [&](CStoredCls& cls, CObjectSet* set, const SelectOptions& number_filter) {
    return cls.RegSelect(*region, set, SpatialMode::kIntersects, number_filter);
  });
}

}  // namespace lumbra
