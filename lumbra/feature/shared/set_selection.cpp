#include "lumbra/feature/shared/set_selection.h"

#include "platform/display/driver/color_library.h"
#include "platform/geodb/database.h"
#include "platform/geodb/sets/sets.h"
#include "platform/object/class_registry.h"

namespace lumbra {

bool MergeSelection(CObjectSet& selection, CObjectSet* chosen, SelectType type) {
  switch (type) {
    case UNIONSECTION:
      selection.AddSet(chosen);
      return true;
    case COPYSECTION:
      selection.CopySet(chosen);
      return true;
    case SUBSECTION:
      selection.SubSet(chosen);
      return true;
  }
  return false;
}

std::vector<ObjectId> FeaturesWhere(CObjectSet& set, const std::function<bool(const Feature&)>& test) {
  std::vector<ObjectId> passed;
  for (int32_t at = set.MoveFirst(); at >= 0; at = set.MoveNext()) {
    if (const Feature* feature = set.ReadFeature(); feature && test(*feature)) passed.push_back(feature->id);
  }
  return passed;
}

size_t KeepFeatures(CObjectSet& set, const std::function<bool(const Feature&)>& keep) {
  const std::vector<ObjectId> kept = FeaturesWhere(set, keep);
  set.UpdateSet(kept);
  return kept.size();
}

bool IsOfOtherClass(CObjectSet& set, CStoredCls* cls) {
  const CGDataBase* const database = set.GetGDataBase();
  if (!database) return false;
  return !cls || cls->GetSpaceID() != set.GetClassID() || cls->GetGDataBase()->GetGUID() != database->GetGUID();
}

bool IsLegacyDataSource(CStoredCls& cls) {
  if (cls.GetClassTag() <= 0) return false;

  const CGDBServer* const server = cls.GetGDataBase()->GetGDBServer();
  std::optional<ServerDefinition> service = server ? FindServer(server->GetSvrName()) : std::nullopt;
  return service && service->parameters["MngrModule"] == "kvLegacyBroker" &&
         service->parameters["XclsModule"] == "kvLegacyKinds";
}

HighlightStyle SelectionStyle(int32_t colour, int32_t line_colour) {
  return {.color = colour, .width = 2, .symbols = {.line = {.outpenw0 = 2, .outclr0 = line_colour}}};
}

void DrawHighlight(IDisplay& display, CStoredCls* cls, CObjectSet& set, const HighlightStyle& style) {
  display.BeginHighlight(style);
  display.DrawSet(cls, &set);
  display.EndHighlight();
}

void EraseHighlight(IDisplay& display, CStoredCls* cls, CObjectSet& set, const HighlightStyle& style) {
  DrawHighlight(display, cls, set, style);
  display.DrawSet(cls, &set);
}

HRESULT SetSelection::CreateSelection() {
  selection_ = MakeSetFor(Rules().class_kind);
  set_array_ = CreateInstance<ILongArray>(CLSID_LongArray);
  return set_array_ ? S_OK : REGDB_E_CLASSNOTREG;
}

void SetSelection::KeepSelectionOnlyOf(CStoredCls* cls) {
  if (!IsOfOtherClass(*selection_, cls)) return;

  selection_->Detach();
  RemoveAllObject();
}

HRESULT SetSelection::FocusDraw(IDisplay* display, const D_RECT* area, int32_t sub_type, int16_t, int32_t colour) {
  if (!display) return S_FALSE;
  return GetDataClass() ? FlashDraw(display, area, sub_type, colour) : S_OK;
}

HRESULT SetSelection::FlashDraw(IDisplay* display, const D_RECT*, int32_t, int32_t colour) {
  if (!display) return S_FALSE;
  DrawHighlight(*display, GetDataClass(), *selection_, SelectionStyle(colour, colour));
  return S_OK;
}

HRESULT SetSelection::ClearFocusDraw(IDisplay* display, const D_RECT*) {
  if (!display) return S_OK;
  EraseHighlight(*display, GetDataClass(), *selection_, SelectionStyle(display->GetBackgroundColor(), kWhiteColorNo));
  return S_OK;
}

HRESULT SetSelection::AppendSelectObject(CObjectSet* set, SelectType type) {
  if (!set) return S_OK;
  MergeSelection(*selection_, set, type);
  has_selection_ = true;
  return S_OK;
}

HRESULT SetSelection::RemoveAllObject() {
  has_selection_ = false;
  return set_array_ ? set_array_->RemoveAll() : S_OK;
}

HRESULT SetSelection::GetSelectObject(std::vector<CObjectSet*>* sets, int32_t) {
  return has_selection_ ? Give(sets, std::vector{selection_.get()}) : S_FALSE;
}

HRESULT SetSelection::SelectAndMerge(SelectType type, const std::function<bool(CObjectSet*)>& select) {
  if (type == COPYSECTION) {
    if (!select(selection_.get())) return S_FALSE;
  } else {
    if (type != UNIONSECTION && type != SUBSECTION) return S_FALSE;
    const std::unique_ptr<CObjectSet> chosen = MakeSetFor(Rules().class_kind);
    if (!select(chosen.get())) return S_FALSE;
    MergeSelection(*selection_, chosen.get(), type);
  }
  has_selection_ = true;
  return S_OK;
}

Ref<ILongArray> SetSelection::SetArray(bool with_set) const {
  if (!set_array_) return nullptr;

  set_array_->RemoveAll();
  if (with_set) set_array_->AddElement(Variant::Address(selection_.get()));
  return set_array_;
}

}  // namespace lumbra
