#pragma once

#include <string>

#include "lumbra/document/interfaces/image_layer.h"
#include "lumbra/document/layer/layer_base.h"
#include "lumbra/document/node/node_item.h"

namespace lumbra {

/// Shows the picture that a map server draws. It keeps only its settings and what makes the server again: its ProgID
/// and its data URL. It starts invisible, and without a server it answers S_FALSE to whatever needs one.
class CImageLayer final
    : public Object<CImageLayer, IImageLayer, LayerBase, IPersistStream, IDataItem, IAdjustZoom, IDcNodeItemImpl> {
 public:
  HRESULT PutServer(IMapServer* server, std::string_view prog_id) override;
  HRESULT GetServer(Ref<IMapServer>* server) override { return Give(server, server_); }
  HRESULT get_LayerCLSID(Guid* class_id) override { return class_id ? GetClassID(class_id) : S_OK; }

  /// Refuses a name that ends in ".xml", which is that of a server's configuration file.
  HRESULT put_LayerName(std::string_view name) override;
  HRESULT get_Selectable(int32_t* selectable) override;
  // Switching off a level that is not reached changes and announces nothing.
  HRESULT put_Selectable(int32_t selectable) override { return SwitchUpperLevel(kLayerSelectable, selectable, S_OK); }
  HRESULT put_Editable(int32_t editable) override { return SwitchUpperLevel(kLayerEditable, editable, S_OK); }
  HRESULT put_Active(int32_t active) override { return SwitchUpperLevel(kLayerActive, active, S_FALSE); }

  HRESULT ConnectData(int16_t* connected) override;
  /// A scale limit of 0 is none. The cancel flag is only ever set.
  HRESULT Draw(int16_t type, IDisplay* display, ICancel* cancel) override;
  HRESULT GetLayerBound(D_RECT* bound, int32_t* valid) override;
  HRESULT AdjustZoomScale(IUnknown* transformation, double xmin, double ymin, double xmax, double ymax,
                          bool by_mouse_wheel, bool restore) override;

  /// When the server accepts the URL, the layer takes the name that the server gives it.
  HRESULT put_URL(std::string_view url) override;
  HRESULT get_URL(std::string* url) override { return Give(url, url_); }
  HRESULT put_Modified(int32_t) override { return S_OK; }
  HRESULT get_Modified(int32_t*) override { return S_OK; }
  HRESULT Commit() override { return S_OK; }

  HRESULT IsDirty() override { return OkOrFalse(modified_); }
  HRESULT GetSizeMax(uint64_t*) override { return S_OK; }
  /// Keeps the server that it has. S_OK also when the stored one cannot be made.
  HRESULT Load(IStream* stream) override;
  HRESULT Save(IStream* stream, bool clear_dirty) override;

  /// A node knows the layer only as invisible or editable.
  HRESULT Attach(CDataCenter* center, std::string_view node_url, int32_t check_url) override;
  HRESULT Detach(CDataCenter* center) override;
  HRESULT get_DataCenter(CDataCenter** center) override { return Give(center, center_); }

 private:
  HRESULT FinalConstruct() override { return Keep(info_.state, kLayerInvisible); }

  LayerTraits Traits() const override;
  void OnSettingChanged(LayerSetting) override { modified_ = true; }
  std::optional<std::string_view> NodeWordOf(uint32_t state) const override;
  std::string NodeTextOf(double scale) const override { return Variant::R8(scale).ToText().value_or(""); }

  HRESULT SwitchUpperLevel(uint32_t level, bool on, HRESULT when_already_off);
  bool IsDrawable(IDisplay* display) const;
  Variant ServerInfo(std::string_view name) const;

  Ref<IMapServer> server_;
  std::string server_prog_id_;
  std::string url_;
};

}  // namespace lumbra
