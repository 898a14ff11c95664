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

size_t KeepFeatures(CObjectSet& set, const std::function<bool(const Feature&)>& keep) {
  std::vector<ObjectId> kept;
  for (int32_t at = set.MoveFirst(); at >= 0; at = set.MoveNext()) {
    if (const Feature* feature = set.ReadFeature(); feature && keep(*feature)) kept.push_back(feature->id);
  }
  set.UpdateSet(kept);
  return kept.size();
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

HRESULT SetSelection::CreateSelection() {
  selection_ = MakeSetFor(Rules().class_kind);
  set_array_ = CreateInstance<ILongArray>(CLSID_LongArray);
  return set_array_ ? S_OK : REGDB_E_CLASSNOTREG;
}

void SetSelection::KeepSelectionOnlyOf(CStoredCls* cls) {
  const CGDataBase* const database = selection_->GetGDataBase();
  if (!database) return;
  if (cls && cls->GetSpaceID() == selection_->GetClassID() && cls->GetGDataBase()->GetGUID() == database->GetGUID())
    return;

  selection_->Detach();
  RemoveAllObject();
}

void SetSelection::Highlight(IDisplay& display, const HighlightStyle& style) const {
  display.BeginHighlight(style);
  display.DrawSet(GetDataClass(), selection_.get());
  display.EndHighlight();
}

HRESULT SetSelection::FlashDraw(IDisplay* display, const D_RECT*, int32_t, int32_t colour) {
  if (!display) return S_FALSE;
  Highlight(*display, SelectionStyle(colour, colour));
  return S_OK;
}

HRESULT SetSelection::ClearFocusDraw(IDisplay* display, const D_RECT*) {
  if (!display) return S_OK;
  Highlight(*display, SelectionStyle(display->GetBackgroundColor(), kWhiteColorNo));
  display->DrawSet(GetDataClass(), selection_.get());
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
  return set_array_->RemoveAll();
}

HRESULT SetSelection::GetSelectObject(std::vector<CObjectSet*>* sets, int32_t) {
  return has_selection_ ? Give(sets, std::vector{selection_.get()}) : S_FALSE;
}

HRESULT SetSelection::SelectAndMerge(SelectType type, const std::function<bool(CObjectSet*)>& select) {
  const std::unique_ptr<CObjectSet> chosen = MakeSetFor(Rules().class_kind);
  if (!select(chosen.get()) || !MergeSelection(*selection_, chosen.get(), type)) return S_FALSE;
  has_selection_ = true;
  return S_OK;
}

Ref<ILongArray> SetSelection::SetArray(bool with_set) const {
  set_array_->RemoveAll();
  if (with_set) set_array_->AddElement(Variant::Address(selection_.get()));
  return set_array_;
}

}  // namespace lumbra
