#pragma once

#include <memory>

#include "lumbra/document/interfaces/class_layers.h"
#include "plugin/netlayer/group_proxy.h"
#include "plugin/netlayer/sub_layers.h"

namespace lumbra {

/// Shows a geometric network as a group of sub-layers, and thins out its pipes by grade as the view zooms out.
///
/// Being dirty is the inner group's affair: a change of the URL or of the layering options alone does not count.
class CQelNetLayer final
    : public Object<CQelNetLayer, IQelNetLayer, IGeomNetClsLayer, IDataItem, ILayerLogin, IEditLayer, GroupProxy> {
 public:
  CQelNetLayer();
  ~CQelNetLayer() override;

  HRESULT GetClassID(Guid* class_id) override { return Give(class_id, CLSID_QelNetLayer); }
  HRESULT get_LayerCLSID(Guid* class_id) override { return GetClassID(class_id); }
  HRESULT get_UIClsID(std::string* prog_id) override { return Give(prog_id, "PluginDravel.QelNetLayerUI.1"); }
  HRESULT get_Expand(int16_t* expanded) override { return Give(expanded, 1, S_OK); }

  // The network class.
  HRESULT get_Handle(CGeomNetCls** network) override { return Give(network, network_); }
  HRESULT get_GeomNetCls(CGeomNetCls** network) override;
  /// Leaves the sub-layers as they are.
  HRESULT Attach_XClsHandle(CObjectSpace* opened_class) override;
  HRESULT Detach_XClsHandle() override;
  HRESULT GetSRS(MAP_SRSstruct* reference) override;

  /// S_OK also when the URL names no network.
  HRESULT put_URL(std::string_view url) override;
  HRESULT get_URL(std::string* url) override;
  HRESULT put_Modified(int32_t modified) override { return Give(&modified_, modified); }
  HRESULT get_Modified(int32_t* modified) override { return Give(modified, modified_); }
  HRESULT Commit() override { return S_OK; }

  HRESULT get_DataSource(std::string* server) override;
  HRESULT put_DataSource(OptionalText) override { return S_FALSE; }
  HRESULT GetGDBLogInfo(std::string* server, int32_t* database_id, std::string* login, std::string* password,
                        int32_t* class_id) override;
  HRESULT SetGDBLogInfo(OptionalText server, int32_t database_id, OptionalText login, OptionalText password,
                        int32_t class_id) override;
  HRESULT ConnectData(int16_t* connected) override { return GroupProxy::ConnectData(connected); }
  HRESULT LogOff(int32_t) override { return S_FALSE; }

  // Graded display.
  HRESULT get_LayeringOptions(Ref<IQelNetLayeringOptions>* options) override;
  HRESULT Draw(int16_t type, IDisplay* display, ICancel* cancel) override;

  // Editing.
  HRESULT SyncEditLayer(IUnknown* view) override;
  HRESULT RemoveFromAllViews() override;
  HRESULT PutEditLayer(IUnknown* view) override;
  HRESULT get_AllowMultiActive(int32_t*) override { return S_OK; }

  // Two streams of its own lie beside the inner group's elements.
  HRESULT Load(IStorage* storage) override;
  HRESULT Save(IStorage* storage, bool same_as_load) override;

 private:
  HRESULT FinalConstruct() override;
  void FinalRelease() override;

  /// False also when a class is open already.
  bool OpenNetClass();
  void FreeNetClass();
  void SyncSubLayers();

  Ref<IQelNetLayeringOptions> options_;
  std::string url_;
  CGeomNetCls* network_ = nullptr;
  std::unique_ptr<CObjectSpace> own_network_;  ///< Null while `network_` is borrowed.
  bool borrowed_ = false;
  int32_t modified_ = 0;
  SubLayers sub_layers_;
};

}  // namespace lumbra
