#include "lumbra/document/map/map.h"

#include "lumbra/document/interfaces/layer_state.h"
#include "lumbra/document/map/map_frames.h"
#include "lumbra/document/tree/notices.h"
#include "lumbra/document/tree/property_names.h"
#include "platform/os/encoding.h"

namespace lumbra {

HRESULT CLumbra::FinalConstruct() {
  if (const HRESULT created = CreateParts(); Failed(created)) return created;

  DelegateTo(root_.As<IDocumentGroupItem>());
  root_->put_LayerName("新地图");
  root_.As<IPersistStorage>()->SaveCompleted(nullptr);  // A new map is not modified by having a name.

  FrameManager().SetMap(this);
  return mark_surround_->put_Map(this);
}

HRESULT CLumbra::CreateParts() {
  HRESULT result = CreateInstance(CLSID_GroupLayer, &root_);
  if (Succeeded(result)) result = CreateTempGroup();
  if (Succeeded(result)) result = CreateInstance(CLSID_MapSurround, &map_surround_);
  if (Succeeded(result)) result = CreateInstance(CLSID_Cancel, &cancel_);
  if (Succeeded(result)) result = CreateInstance(CLSID_MarkSurround, &mark_surround_);
  if (Succeeded(result)) result = MapFrames::CreateInside(IdentityOf(this), &frames_);
  return result;
}

HRESULT CLumbra::QueryUnlisted(const Guid& iid, void** out) {
  return frames_ ? frames_->QueryInterface(iid, out) : E_NOINTERFACE;
}

CFrameManager& CLumbra::FrameManager() {
  CFrameManager* manager = nullptr;
  Frames()->get_FrameManager(&manager);
  return *manager;
}

HRESULT CLumbra::put_Name(std::string_view name) {
  root_->put_LayerName(name);
  StoreProperty(kNameProperty, Variant::Text(name));
  WriteNodeValue(kNameKey, name);
  return MarkModified();
}

HRESULT CLumbra::put_Description(std::optional<std::string_view> description) {
  if (description) header_.description = CutToGbkSize(*description, MapHeader::kDescriptionWidth - 1);
  return MarkModified();
}

HRESULT CLumbra::put_Visible(int32_t visible) {
  visible_ = visible != 0;

  const std::string_view word = *LayerStateWord(visible_ ? kLayerVisible : kLayerInvisible);
  StoreProperty(kStateProperty, Variant::Text(word));
  WriteNodeValue(kStateKey, word);
  return MarkModified();
}

HRESULT CLumbra::put_DynProjTransFlag(int32_t flag) {
  header_.dynamic_projection = flag;
  NotifyPropertyChanged(this, "DynProjTransFlag", Variant::I4(flag));
  WriteNodeValue(kDynamicProjectionKey, FormatNodeFlag(flag != 0));
  return S_OK;
}

HRESULT CLumbra::put_TargetSRS(const MAP_SRSstruct* reference) {
  if (reference) header_.target_reference = *reference;
  NotifyPropertyChanged(this, "TargetSRS", Variant::I4(0));
  return S_OK;
}

}  // namespace lumbra
