/*
 * Carries out the setters that layers share. Each stores the new value in the record first, then
 * calls the subclass's hook, and only then publishes the property and writes the node, so whoever
 * reacts to the property already reads the new value from the layer. The quiet change of state
 * stops after the hook.
 */
#include "lumbra/document/layer/layer_base.h"

#include "lumbra/document/interfaces/group_layer.h"
#include "lumbra/document/tree/property_names.h"
#include "platform/os/encoding.h"

namespace lumbra {

HRESULT LayerBase::get_UIClsID(std::string* prog_id) {
  const std::string_view pages = Traits().ui_prog_id;
  return pages.empty() ? S_FALSE : Give(prog_id, pages);
}

HRESULT LayerBase::put_MinScale(double scale) {
  info_.min_scale = scale;
  return PublishScale(kMinScaleProperty, kMinScaleKey, scale);
}

HRESULT LayerBase::put_MaxScale(double scale) {
  info_.max_scale = scale;
  return PublishScale(kMaxScaleProperty, kMaxScaleKey, scale);
}

HRESULT LayerBase::PublishScale(std::string_view property, std::string_view key, double scale) {
  OnSettingChanged(LayerSetting::kScale);
  StoreProperty(property, Variant::R8(scale));
  WriteNodeValue(key, NodeTextOf(scale));
  return S_OK;
}

HRESULT LayerBase::put_LayerName(std::string_view name) {
  const Variant whole_name = Variant::Text(name);
  // The record holds the name cut to its field, with one byte of the width left over, while the
  // property and the node receive it whole.
  info_.name = CutToGbkSize(name, tag_LayerDispInfo::kNameWidth - 1);

  OnSettingChanged(LayerSetting::kName);
  StoreProperty(Traits().name_property, whole_name);
  WriteNodeValue(kNameKey, whole_name.text());
  return S_OK;
}

void LayerBase::OnSettingChanged(LayerSetting setting) {
  if (setting == LayerSetting::kName) modified_ = true;
}

std::optional<std::string_view> LayerBase::NodeWordOf(uint32_t state) const {
  return LayerStateWord(state == kLayerSelectable ? kLayerVisible : state);
}

HRESULT LayerBase::ChangeState(uint32_t state, std::string_view property) {
  // This has to come before the assignment, because it publishes whatever state the record holds
  // at that moment.
  AnnounceOldState();
  info_.state = state;

  OnSettingChanged(LayerSetting::kState);
  StoreProperty(property, Variant::UI4(state));
  WriteStateToNode();

  const auto file_layer = Traits().shows_file_layer_parent ? ParentOf(this).As<I6XFileLayer>() : nullptr;
  // The parent is switched on only after this layer's own state is stored and published; switching
  // a layer off leaves the parent as it is.
  if (file_layer && state != kLayerInvisible) file_layer->put_Visible(true);
  return S_OK;
}

HRESULT LayerBase::ChangeStateQuietly(uint32_t state) {
  AnnounceOldState();
  info_.state = state;
  OnSettingChanged(LayerSetting::kCached);
  return S_OK;
}

void LayerBase::AnnounceOldState() {
  if (Traits().announces_old_state) SetProperty(kOldStateProperty, Variant::UI4(info_.state));
}

void LayerBase::WriteStateToNode() {
  // A state without a word, such as 31, leaves the node's earlier entry in place.
  if (const auto word = NodeWordOf(info_.state)) WriteNodeValue(kStateKey, *word);
}

}  // namespace lumbra
