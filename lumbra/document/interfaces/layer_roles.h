#pragma once

#include <string>
#include <string_view>

#include "lumbra/document/interfaces/map_layer.h"
#include "platform/object/dispatch.h"

// The small interfaces through which the host works with layers of any class.

namespace lumbra {

class CDataCenter;

/// What shows data that a URL names.
struct IDataItem : Interface<"C1D4220E-98AD-4C54-B8EF-769E2E675F5C"_guid, IDispatch> {
  /// Opens the data at once; S_FALSE when they do not open.
  virtual HRESULT put_URL(std::string_view url) = 0;
  virtual HRESULT get_URL(std::string* url) = 0;

  /// Whether a file has changes that `Commit` is yet to write.
  virtual HRESULT put_Modified(int32_t modified) = 0;
  virtual HRESULT get_Modified(int32_t* modified) = 0;
  virtual HRESULT Commit() = 0;
};

/// A map or layer that mirrors its settings in a configuration node.
struct IDcNodeItem : Interface<"F459CA26-BEF7-459A-8505-62258ACB266E"_guid> {
  /// Opens or creates the node and takes the settings that it holds. With `check_url` 1 the object also takes the
  /// node's data URL, or gives the node its own when that has none. The centre is borrowed until `Detach`.
  virtual HRESULT Attach(CDataCenter* center, std::string_view node_url, int32_t check_url) = 0;
  /// S_FALSE for another centre than the attached one.
  virtual HRESULT Detach(CDataCenter* center) = 0;
  virtual HRESULT get_DataCenter(CDataCenter** center) = 0;
  virtual HRESULT get_NodeURL(std::string* node_url) = 0;
};

/// A layer that enters itself in the edit lists of views.
struct IEditLayer : Interface<"C5CB5367-8515-495F-9F48-AC45AF757C80"_guid> {
  /// Brings the view's lists in step with the layer's state.
  virtual HRESULT SyncEditLayer(IUnknown* view) = 0;
  virtual HRESULT RemoveFromAllViews() = 0;
  /// Enters the layer as active, whatever its state.
  virtual HRESULT PutEditLayer(IUnknown* view) = 0;
  /// Whether it stays active when another layer of its class becomes active. Preset the answer to 0.
  virtual HRESULT get_AllowMultiActive(int32_t* allowed) = 0;
};

/// Offered by a layer that cannot take every state.
struct IQueryLayerState : Interface<"D2E375D2-EE59-4A56-B189-AE11C9DC54B5"_guid> {
  virtual HRESULT get_CanVisible(int32_t* can) = 0;
  virtual HRESULT get_CanSelectable(int32_t* can) = 0;
  virtual HRESULT get_CanEditable(int32_t* can) = 0;
  virtual HRESULT get_CanActive(int32_t* can) = 0;
};

/// A layer with thematic renderings. Their second pass is drawn after all layers.
struct IThemeRender : Interface<"5C8BAB2D-3109-45AF-8582-EE89A21ED3E0"_guid> {
  virtual HRESULT DrawThemes(IDisplay* display, ICancel* cancel) = 0;
  virtual HRESULT DrawThemesPass2(IDisplay* display, ICancel* cancel) = 0;
  /// The theme collection, made on demand. S_FALSE for a layer that has none.
  virtual HRESULT get_Themes(Ref<IUnknown>* themes) = 0;
  virtual HRESULT Reserved6(int32_t) { return S_OK; }
};

}  // namespace lumbra
