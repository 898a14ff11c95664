#pragma once

#include <functional>
#include <string>
#include <vector>

#include "lumbra/document/interfaces/class_layers.h"
#include "lumbra/document/interfaces/group_layer.h"
#include "lumbra/document/interfaces/layer_roles.h"
#include "lumbra/document/layer/class_layer_base.h"
#include "platform/display/labels/label_info.h"
#include "platform/geometry/spatial_reference.h"
#include "platform/object/events.h"

namespace lumbra {

inline constexpr Guid CLSID_ProbeLayer = "5D0C7A41-92E6-4B38-A1F4-70C3D8E5B926"_guid;

/// A layer without data, on the bases that real layers use. Its members say how it behaves and show what it was asked.
class ProbeLayer final : public Object<ProbeLayer, ClassLayerBase, IDataItem, IDynamicLabelLayer, IThemeRender> {
 public:
  static Ref<ProbeLayer> Named(std::string_view name);

  std::optional<D_RECT> bound;
  MAP_SRSstruct reference;
  /// Whether `GetSRS` answers S_FALSE.
  bool refuses_reference = false;
  Ref<ILabelInfo> labels;
  bool connects = true;
  int connections = 0;
  std::string url;
  /// Stored behind the layer's record.
  std::string payload;
  bool saves = true;
  /// Called for its drawing and for its labels. The answer is the display's.
  std::function<int16_t(IDisplay& display)> on_draw;
  /// Whether the second theme pass draws as `Draw` does; otherwise it draws nothing.
  bool draws_second_pass = false;

  HRESULT Draw(int16_t type, IDisplay* display, ICancel* cancel) override;
  HRESULT DynamicDraw(IDisplay* display) override { return Draw(0, display, nullptr); }
  HRESULT get_LabelInfo(Ref<ILabelInfo>* out) override { return Give(out, labels); }
  HRESULT DrawThemes(IDisplay*, ICancel*) override { return S_OK; }
  HRESULT DrawThemesPass2(IDisplay* display, ICancel* cancel) override {
    return draws_second_pass ? Draw(0, display, cancel) : S_OK;
  }
  HRESULT get_Themes(Ref<IUnknown>*) override { return S_FALSE; }
  HRESULT GetLayerBound(D_RECT* out, int32_t* valid) override;
  HRESULT GetSRS(MAP_SRSstruct* out) override { return refuses_reference ? S_FALSE : Give(out, reference); }
  HRESULT ConnectData(int16_t* connected) override;

  HRESULT Load(IStream* stream) override;
  HRESULT Save(IStream* stream, bool clear_dirty) override;

  HRESULT put_URL(std::string_view text) override;
  HRESULT get_URL(std::string* out) override { return Give(out, url); }
  HRESULT put_Modified(int32_t) override { return S_OK; }
  HRESULT get_Modified(int32_t*) override { return S_OK; }
  HRESULT Commit() override { return S_OK; }

 private:
  LayerTraits Traits() const override { return {.class_id = CLSID_ProbeLayer}; }
  std::vector<EditEntry> EditEntries() override { return {{this, kEditLines}}; }
};

Ref<IGroupLayer> GroupOf(std::string_view name, const std::vector<Ref<IMapLayer>>& children = {});

/// The names below a group, as "A G(B C) D".
std::string OutlineOf(IGroupLayer& group);

/// Collects the notices that a document passes on, as "name:property=value", "+name" and "-name".
class NoticeLog {
 public:
  explicit NoticeLog(IUnknown* document);

  /// The notices since the last call.
  std::vector<std::string> Take() { return std::exchange(lines_, {}); }

 private:
  std::vector<std::string> lines_;
  Subscription subscription_;
};

}  // namespace lumbra
