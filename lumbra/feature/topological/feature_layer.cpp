/*
 * Keeps the settings of a feature layer, ties it to its data class and answers its host's calls.
 * When the class changes, `OnClassChanged` passes the new one to the attribute space, the themes
 * and the selection. Several setters raise `modified_`, which loading and saving lower again, but
 * `put_DisplayMode` leaves it alone. `put_DisplayMode` and `put_DispSymbolFlag` both write
 * `symbol_flag_`, so the later call decides.
 */
#include "lumbra/feature/topological/feature_layer.h"

#include <algorithm>

#include "lumbra/document/class_ids.h"
#include "platform/framework/messages.h"
#include "platform/geodb/classes/feature_classes.h"

namespace lumbra {
namespace {

constexpr int32_t kModesThatTakeClicks[] = {9, 10};

struct ReservedAnswer {
  int32_t first;
  int32_t last;
  HRESULT answer;
};

/// The first row that holds an operation answers for it.
constexpr ReservedAnswer kReservedAnswers[] = {
    {22, 22, S_FALSE},   {24, 28, S_FALSE}, {35, 38, S_FALSE}, {40, 40, S_FALSE},
    {42, 42, E_NOTIMPL}, {43, 44, S_FALSE}, {55, 56, S_FALSE}, {0, 61, S_OK},
};

uint32_t EditKindsOf(int16_t geometry) {
  switch (geometry) {
    case FeatureGeometry::kLine:
      return kEditLines;
    case FeatureGeometry::kRegion:
      return kEditRegions;
    case FeatureGeometry::kAny:
      return kEditAllShapes;
    default:
      return kEditPoints;
  }
}

}  // namespace

// The tag makes a new layer one of format 74. A failure to create the selection's array becomes
// the answer of the whole construction.
HRESULT CFeatureLayer::FinalConstruct() {
  info_.tag = {'F', 'L', '7', '4'};
  CreateAppearance();
  return CreateSelection();
}

// Null undoes what `OnClassChanged` bound, before the appearance is released.
void CFeatureLayer::FinalRelease() {
  AttachAttributeSpace(nullptr);
  BindThemes(nullptr);
  ReleaseAppearance();
}

LayerTraits CFeatureLayer::Traits() const {
  return {.class_id = CLSID_FeatureLayer, .ui_prog_id = "PaneKit.FeatureLayerUI.1", .announces_old_state = false};
}

ConnectionRules CFeatureLayer::Rules() const {
  return {.class_kind = SpaceKind::kFeatureClass,
          .uses_temporary_database = false,
          .connecting_needs_answer = true,
          .catalog_word = "Checked",
          .composed_database_width = 31};
}

void CFeatureLayer::OnClassChanged(CStoredCls* cls) {
  AttachAttributeSpace(cls);
  BindThemes(cls);
  KeepSelectionOnlyOf(cls);
}

// A stored name takes precedence over the stored id. Both are then taken from the database found,
// so they agree afterwards; when none is found, both stay as they were.
void CFeatureLayer::OnLoginWithoutClass(const CGDBServer& server) {
  const auto database = database_name_.empty() ? server.GetDBInfo(info_.database_id) : server.GetDBInfo(database_name_);
  if (!database) return;

  info_.database_id = database->id;
  database_name_ = database->name;
}

HRESULT CFeatureLayer::get_FeatureClass(CFeatureCls** opened_class) { return GiveDataClass(opened_class); }

std::vector<EditEntry> CFeatureLayer::EditEntries() {
  const auto* const cls = dynamic_cast<CFeatureCls*>(OpenClassToHandOut());
  if (!cls) return {};
  return {{IdentityOf(this), EditKindsOf(cls->GetGeomType())}};
}

// The sets are detached after the base has handled the property, whatever its result and whatever
// the value.
HRESULT CFeatureLayer::SetProperty(std::string_view name, const Variant& value) {
  const HRESULT result = IDocumentItemImpl::SetProperty(name, value);
  if (EqualsNoCase(name, kDetachSetProperty)) DetachSets();
  return result;
}

// The layer is marked before the base is called, so it counts as modified even when the base
// answers a failure.
HRESULT CFeatureLayer::put_SpatialReference(int32_t reference_id) {
  modified_ = true;
  return ConnectedLayer::put_SpatialReference(reference_id);
}

HRESULT CFeatureLayer::put_DataSource(OptionalText server) {
  modified_ = true;
  return LoginAccessors::put_DataSource(server);
}

HRESULT CFeatureLayer::SetDynNoteInfo(std::string_view field, int16_t mode, int32_t font, int16_t size,
                                      int32_t colour) {
  notes_.Set(field, mode, font, size, colour);
  return S_OK;
}

HRESULT CFeatureLayer::GetDynNoteInfo(std::string* field, int16_t* mode, int32_t* font, int16_t* size,
                                      int32_t* colour) {
  // The answer ends at a missing place for the size, before the colour.
  if (!size) return (notes_.Get(field, mode, font, nullptr, nullptr), S_FALSE);
  return notes_.Get(field, mode, font, size, colour);
}

HRESULT CFeatureLayer::put_DispSymbolFlag(int32_t flag) {
  const HRESULT result = ClassLayerBase::put_DispSymbolFlag(flag);
  symbol_flag_ = flag != 0;
  return result;
}

// The message carries the address of a copy, because `display_mode_` still holds the old mode at
// that moment. Going from 0 to 5 announces 5 once; setting 5 again announces nothing, yet switches
// symbols on again if `put_DispSymbolFlag` had switched them off.
HRESULT CFeatureLayer::put_DisplayMode(int32_t mode) {
  if (int32_t announced = mode; mode != display_mode_) {
    MGR_API_SendMessage(kLayerSettingChangedMessage, Variant::Unknown(IdentityOf(this)), &announced);
  }
  display_mode_ = mode;
  symbol_flag_ = mode != 0;
  return S_OK;
}

HRESULT CFeatureLayer::ModeHitTest(int32_t, int32_t, HitResult* result) {
  if (std::ranges::count(kModesThatTakeClicks, display_mode_) > 0) return S_OK;
  if (result) *result = {};
  return S_FALSE;
}

// The wide row from 0 to 61 must stay last, or it would hide the others. So 25 gives S_FALSE and
// 42 gives E_NOTIMPL, 23 falls through to S_OK, and 62 or -1 is in no row.
HRESULT CFeatureLayer::CallReserved(int32_t operation) {
  for (const auto& [first, last, answer] : kReservedAnswers) {
    if (first <= operation && operation <= last) return answer;
  }
  return E_INVALIDARG;
}

}  // namespace lumbra
