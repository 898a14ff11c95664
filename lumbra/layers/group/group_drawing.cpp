#include <algorithm>

#include "lumbra/document/interfaces/class_layers.h"
#include "lumbra/layers/group/group_layer_impl.h"
#include "platform/display/display.h"
#include "platform/display/labels/label_info.h"
#include "platform/framework/user_break.h"

namespace lumbra {
namespace {

/// Children are drawn with this type, whatever the group was given.
constexpr int16_t kChildDrawType = 1;

constexpr int16_t kFirstLabelLevel = 1;
constexpr int16_t kLastLabelLevel = 8;

// The class kinds by which labelled layers are listed.
constexpr int32_t kFeatureLabels = 3;
constexpr int32_t kSimpleFeatureLabels = 30;
constexpr int32_t kOtherLabels = 36;

/// Gives the display one layer's symbol scale and spatial reference, and takes the scale back afterwards.
class ScopedLayerDisplay {
 public:
  ScopedLayerDisplay(IDisplay& display, IMapLayer& layer) : view_(As<IDisplayView>(&display)) {
    if (view_) {
      outer_scale_ = view_->GetSymbolScale();
      double scale = outer_scale_;  // Not every layer keeps one.
      layer.get_SymbolScale(&scale);
      view_->SetSymbolScale(scale);
    }

    if (const Ref<ITransformation> transformation = display.GetTransformation()) {
      MAP_SRSstruct reference;
      transformation->SetSourceSRS(layer.GetSRS(&reference) == S_OK ? reference : MAP_SRSstruct());
    }
  }

  ~ScopedLayerDisplay() {
    if (view_) view_->SetSymbolScale(outer_scale_);
  }

 private:
  Ref<IDisplayView> view_;
  double outer_scale_ = 1;
};

/// Takes the layer's kind and level when it answers `Labelled` and its labels are on.
template <class Labelled>
void ReadLabelLevel(int32_t kind, LayerLabelInfo* info) {
  const auto labelled = As<Labelled>(info->layer);
  if (!labelled) return;

  Ref<ILabelInfo> labels;
  labelled->get_LabelInfo(&labels);
  info->kind = kind;
  if (labels && labels->IsEnabled()) info->level = labels->GetLevel();
}

void DrawLabels(IMapLayer* layer, IDisplay* display) {
  if (const auto other = As<IDynamicLabelLayer>(layer)) {
    other->DynamicDraw(display);
  } else if (const auto features = As<IFeatureLayer>(layer)) {
    features->DynamicDraw(display);
  } else if (const auto simple_features = As<ISFeatureLayer2>(layer)) {
    simple_features->DrawDirect(display);
  }
}

}  // namespace

HRESULT GroupLayerImpl::Draw(int16_t, IDisplay* display, ICancel* cancel) {
  if (!display) return S_FALSE;
  if (!IsVisible()) return S_OK;

  for (const Ref<IMapLayer>& child : ChildLayersOf(*this)) {
    const ScopedLayerDisplay prepared(*display, *child);
    child->Draw(kChildDrawType, display, cancel);
    if (IsCancelled(cancel)) break;
  }
  return S_OK;
}

HRESULT GroupLayerImpl::DrawThemesPass2(IDisplay* display, ICancel* cancel) {
  if (!As<IDisplayView>(display)) return S_FALSE;
  if (!IsVisible()) return S_OK;

  for (const Ref<IMapLayer>& child : ChildLayersOf(*this)) {
    if (const auto themed = child.As<IThemeRender>()) {
      const ScopedLayerDisplay prepared(*display, *child);
      themed->DrawThemesPass2(display, cancel);
    }
    if (IsCancelled(cancel)) break;
  }
  return S_OK;
}

HRESULT GroupLayerImpl::GetLabelLayer(std::vector<LayerLabelInfo>* layers) {
  if (!layers) return S_OK;

  for (const Ref<IMapLayer>& child : ChildLayersOf(*this)) {
    if (const auto group = child.As<IGroupLayer>()) {
      group->GetLabelLayer(layers);
      continue;
    }

    LayerLabelInfo info{.layer = child.get()};
    ReadLabelLevel<IDynamicLabelLayer>(kOtherLabels, &info);
    ReadLabelLevel<ISFeatureLayer>(kSimpleFeatureLabels, &info);
    ReadLabelLevel<IFeatureLayer>(kFeatureLabels, &info);
    if (info.level >= kFirstLabelLevel && info.level <= kLastLabelLevel) layers->push_back(info);
  }
  return S_OK;
}

HRESULT GroupLayerImpl::DynamicDraw(IDisplay* display) {
  if (!display) return S_FALSE;

  const std::vector<Ref<IMapLayer>> kept = AllLayersOf(*this);  // Asking for a break may let the user remove a layer.
  std::vector<LayerLabelInfo> labelled;
  GetLabelLayer(&labelled);
  std::ranges::stable_sort(labelled, {}, &LayerLabelInfo::level);

  for (const LayerLabelInfo& info : labelled) {
    if (UserBreak()) break;

    const ScopedLayerDisplay prepared(*display, *info.layer);
    DrawLabels(info.layer, display);
  }
  return S_OK;
}

}  // namespace lumbra
