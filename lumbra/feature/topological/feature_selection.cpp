/*
 * Keeps the selected objects of a feature layer in one set per kind, and highlights them. A
 * selection fills a temporary set, which `AppendSelectObject` merges into the kept set of the same
 * kind. The kept sets in `sets_` are what the getters hand out and the drawing methods walk
 * through. `CreateSelection` must have succeeded before `GetSelDataSet` or `RemoveAllObject`,
 * which use the array without a test.
 */
#include "lumbra/feature/topological/feature_selection.h"

#include "platform/geodb/sets/sets.h"
#include "platform/object/class_registry.h"

namespace lumbra {
namespace {

// Each kind in these lists needs its case in `MakeSet`, because `SelectAndMerge` passes the new
// set on without testing it for null.
constexpr int32_t kTopologyKinds[] = {SpaceKind::kArcSet, SpaceKind::kNodeSet};
constexpr int32_t kElementKinds[] = {SpaceKind::kPointSet, SpaceKind::kLineSet, SpaceKind::kRegionSet};
constexpr int32_t kFeatureKinds[] = {SpaceKind::kFeatureSet};

constexpr int32_t kFocusOrder[] = {SpaceKind::kFeatureSet, SpaceKind::kPointSet, SpaceKind::kLineSet,
                                   SpaceKind::kRegionSet,  SpaceKind::kArcSet,   SpaceKind::kNodeSet};
// Regions come before lines and points here, so that a fill is not drawn over them.
constexpr int32_t kFlashOrder[] = {SpaceKind::kFeatureSet, SpaceKind::kRegionSet, SpaceKind::kLineSet,
                                   SpaceKind::kPointSet,   SpaceKind::kArcSet,    SpaceKind::kNodeSet};

// `kAll` and unknown numbers give no kinds, which is why `FocusDraw` brings its own list for
// `kAll`.
std::span<const int32_t> KindsOf(int32_t sub_type) {
  switch (sub_type) {
    case FeatureSubType::kTopology:
      return kTopologyKinds;
    case FeatureSubType::kElements:
      return kElementKinds;
    case FeatureSubType::kFeatures:
      return kFeatureKinds;
    default:
      return {};
  }
}

/// Null for a kind that no feature class fills.
std::unique_ptr<CObjectSet> MakeSet(int32_t kind) {
  switch (kind) {
    case SpaceKind::kFeatureSet:
      return std::make_unique<CFeatureSet>();
    case SpaceKind::kPointSet:
      return std::make_unique<CGeomPntSet>();
    case SpaceKind::kLineSet:
      return std::make_unique<CGeomLinSet>();
    case SpaceKind::kRegionSet:
      return std::make_unique<CGeomRegSet>();
    case SpaceKind::kArcSet:
      return std::make_unique<CArcSet>();
    case SpaceKind::kNodeSet:
      return std::make_unique<CDotSet>();
    default:
      return nullptr;
  }
}

// Focusing and clearing share this style, so that erasing in the background colour covers the same
// shapes. The point and region symbols are replaced whole, and members not named here fall back to
// their defaults.
HighlightStyle FocusStyle(int32_t colour) {
  HighlightStyle style = SelectionStyle(colour, colour);
  style.symbols.point = {.outpenw0 = 1, .outclr0 = colour};
  style.symbols.region = {.fillclr = colour};
  return style;
}

}  // namespace

HRESULT FeatureSelection::CreateSelection() { return CreateInstance(CLSID_LongArray, &set_array_); }

void FeatureSelection::DetachSets() {
  for (const auto& [kind, set] : sets_) set->Detach();
}

void FeatureSelection::KeepSelectionOnlyOf(CStoredCls* cls) {
  for (const auto& [kind, set] : sets_) {
    if (IsOfOtherClass(*set, cls)) set->Detach();
  }
}

std::vector<CObjectSet*> FeatureSelection::PresentSets(std::span<const int32_t> kinds) const {
  std::vector<CObjectSet*> present;
  for (const int32_t kind : kinds) {
    if (const auto found = sets_.find(kind); found != sets_.end()) present.push_back(found->second.get());
  }
  return present;
}

// Each kind is selected into a set of its own, so a failed selection leaves the kept set of that
// kind untouched. Sub-type -1 becomes 3 and fills one feature set; sub-type 0 has no kinds, so
// `select` is not called and the answer is S_OK.
HRESULT FeatureSelection::SelectAndMerge(int32_t sub_type, SelectType type,
                                         const std::function<bool(CObjectSet*)>& select) {
  for (const int32_t kind : KindsOf(sub_type < 0 ? FeatureSubType::kFeatures : sub_type)) {
    const std::unique_ptr<CObjectSet> chosen = MakeSet(kind);
    if (!select(chosen.get())) return S_FALSE;
    AppendSelectObject(chosen.get(), type);
  }
  return S_OK;
}

HRESULT FeatureSelection::AppendSelectObject(CObjectSet* set, SelectType type) {
  // Making the empty set also tests the kind: null means that the layer does not keep it.
  std::unique_ptr<CObjectSet> empty = set ? MakeSet(set->GetSpaceType()) : nullptr;
  if (!empty) return S_OK;

  // `try_emplace` takes the empty set only when the kind has none yet. The first selection is thus
  // merged like later ones, and the address of a kept set does not change.
  CObjectSet& kept = *sets_.try_emplace(set->GetSpaceType(), std::move(empty)).first->second;
  MergeSelection(kept, set, type);
  return S_OK;
}

HRESULT FeatureSelection::RemoveAllObject() {
  sets_.clear();
  return set_array_->RemoveAll();  // A caller may still hold the array, which must not lead to the freed sets.
}

// The pointers still belong to the selection and dangle after `RemoveAllObject`.
HRESULT FeatureSelection::GetSelectObject(std::vector<CObjectSet*>* sets, int32_t sub_type) {
  return Give(sets, PresentSets(KindsOf(sub_type)));
}

// The same array is refilled at each call, so a caller that still holds it from before sees the
// new content.
HRESULT FeatureSelection::GetSelDataSet(Ref<ILongArray>* sets, int32_t sub_type) {
  if (!sets) return S_FALSE;

  set_array_->RemoveAll();
  for (CObjectSet* set : PresentSets(KindsOf(sub_type))) set_array_->AddElement(Variant::Address(set));
  return Give(sets, set_array_);
}

HRESULT FeatureSelection::FocusDraw(IDisplay* display, const D_RECT*, int32_t sub_type, int16_t, int32_t colour) {
  focus_colour_ = colour;
  CStoredCls* const cls = GetDataClass();
  if (!display || !cls) return S_FALSE;

  for (CObjectSet* set : PresentSets(sub_type == FeatureSubType::kAll ? kFocusOrder : KindsOf(sub_type))) {
    DrawHighlight(*display, cls, *set, FocusStyle(colour));
  }
  // Only 0 to 3 is remembered. A number such as 7 finds no kinds, draws nothing and leaves the
  // former sub-type in place.
  if (sub_type >= FeatureSubType::kAll && sub_type <= FeatureSubType::kFeatures) focus_sub_type_ = sub_type;
  return S_OK;
}

HRESULT FeatureSelection::FlashDraw(IDisplay* display, const D_RECT*, int32_t, int32_t colour) {
  if (!display) return S_FALSE;

  for (CObjectSet* set : PresentSets(kFlashOrder)) {
    DrawHighlight(*display, GetDataClass(), *set, SelectionStyle(colour, colour));
  }
  return S_OK;
}

// All kept sets are erased, whichever sub-type was highlighted last.
HRESULT FeatureSelection::ClearFocusDraw(IDisplay* display, const D_RECT*) {
  if (!display) return S_OK;

  for (CObjectSet* set : PresentSets(kFocusOrder)) {
    EraseHighlight(*display, GetDataClass(), *set, FocusStyle(display->GetBackgroundColor()));
  }
  return S_OK;
}

}  // namespace lumbra
