#include "lumbra/document/layer_numbers/data_layer_impl.h"

#include <fmt/core.h>

#include "lumbra/document/layer_numbers/layer_names.h"
#include "platform/display/display.h"
#include "platform/object/text.h"

namespace lumbra {

int32_t IDataLayerImpl::AttachAttributeSpace(CAttributeSpace* space) {
  control_.ForgetOperCls();
  control_.SetOperCls(space);
  return space ? 0 : 1;
}

HRESULT IDataLayerImpl::LoadLayerNumbers() {
  if (!control_.GetOperCls()) return S_FALSE;

  const CLayerControlOper before = control_;
  control_.RemoveAllLayers();
  for (const int32_t layer_no : control_.ReadLayerNumbers(class_tag_)) {
    const bool on = mode_ == FilterMode::kByEntry ? before.GetLayerOnOff(layer_no) != 0 : mode_ == FilterMode::kAllOn;
    control_.AddLayer(layer_no, on);
  }
  return S_OK;
}

std::string IDataLayerImpl::BuildLayerNoFilter() const {
  if (mode_ == FilterMode::kAllOff) return std::string(kAllLayerTurnOff);

  std::vector<std::string> exclusions;
  tag_LayerControlOper entry;
  for (int32_t index = 0; control_.GetLayerNoInfor(index, entry) > 0; ++index) {
    if (!entry.on) exclusions.push_back(fmt::format("{} != {}", kLayerNoField, entry.layer_no));
  }
  return Join(exclusions, " and ");
}

std::string IDataLayerImpl::NumberFilterFor(IDisplay& display) const {
  return As<IDisplayLayerFilter>(&display) ? BuildLayerNoFilter() : "";
}

void IDataLayerImpl::FilterNextDrawing(IDisplay& display, std::string_view number_filter) {
  if (const auto filter = As<IDisplayLayerFilter>(&display)) filter->SetLayerFilter(number_filter);
}

HRESULT IDataLayerImpl::GetLayerNoInfo(int32_t index, tag_LayerControlOper* info) {
  return OkOrFalse(info && control_.GetLayerNoInfor(index, *info) > 0);
}

HRESULT IDataLayerImpl::IsLayHasElements(int32_t layer_no, int32_t* listed) {
  return Give(listed, control_.IsLayHasElements(layer_no));
}

HRESULT IDataLayerImpl::GetLayerName(int32_t layer_no, std::string* name) {
  if (Give(name, "") == S_OK) GetLayerConfigFileOper()->GetName(layer_no, name);
  return S_FALSE;
}

HRESULT IDataLayerImpl::GetCurLayerName(std::string* name) {
  if (Give(name, "") != S_OK) return S_FALSE;

  control_.GetCurLayerName(name);
  return S_OK;
}

HRESULT IDataLayerImpl::ReplaceLayerNo(int32_t old_no, int32_t new_no) {
  mode_ = FilterMode::kByEntry;
  return OkOrFalse(control_.ReplaceLayerNo(old_no, new_no));
}

HRESULT IDataLayerImpl::UpdateElementLayerNo(int64_t element_id, int32_t layer_no) {
  mode_ = FilterMode::kByEntry;
  return OkOrFalse(control_.UpdateElementLayerNo(element_id, layer_no));
}

HRESULT IDataLayerImpl::TurnOnOffLayer(int32_t layer_no, int32_t on) {
  mode_ = FilterMode::kByEntry;
  control_.TurnOnOffLayer(layer_no, on);
  return S_OK;
}

HRESULT IDataLayerImpl::TurnOnOffAllLayer(int32_t on) {
  mode_ = on ? FilterMode::kAllOn : FilterMode::kAllOff;
  control_.TurnOnOffAllLayer(on);
  return S_OK;
}

HRESULT IDataLayerImpl::GetLayerOnOff(int32_t layer_no, int32_t* on) {
  return control_.IsLayHasElements(layer_no) ? Give(on, control_.GetLayerOnOff(layer_no) != 0) : S_FALSE;
}

HRESULT IDataLayerImpl::SetCurLayerNo(int32_t layer_no) {
  mode_ = FilterMode::kByEntry;
  control_.SetCurLayerNo(layer_no);
  return S_OK;
}

}  // namespace lumbra
