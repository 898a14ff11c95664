#pragma once

#include <string>
#include <string_view>

#include "lumbra/document/interfaces/map_layer.h"
#include "platform/object/variant.h"

namespace lumbra {

/// An image layer stores so many bytes of its server's URL.
inline constexpr size_t kLongestServerUrl = 459;

/// What draws the picture of an image layer, such as a web tile service.
struct IMapServer : Interface<"47F2A6D0-8B39-4E1C-95A7-D06E3C58B1A4"_guid> {
  virtual HRESULT PutURL(std::string_view url) = 0;
  virtual HRESULT GetURL(std::string* url) = 0;
  virtual HRESULT Connect() = 0;
  /// Asks the user for a URL. S_FALSE when they cancel, or the server has nothing to ask.
  virtual HRESULT ShowLayerUI(std::string* /*url*/) { return S_FALSE; }

  virtual HRESULT Draw(IDisplay* display) = 0;
  virtual HRESULT GetBound(double* xmin, double* ymin, double* xmax, double* ymax) = 0;

  /// Named values. Every server knows "LayerName" and "LastDrawCanceled".
  virtual HRESULT GetInfo(std::string_view name, Variant* value) = 0;
  virtual HRESULT PutInfo(std::string_view name, const Variant& value) = 0;
};

/// Offered by what looks best at certain scales only.
struct IAdjustZoom : Interface<"9D36C7E1-24F0-4B8A-A159-7E82B4D03C65"_guid> {
  /// Sets the display transformation to the good scale that comes nearest to showing the rectangle.
  virtual HRESULT AdjustZoomScale(IUnknown* transformation, double xmin, double ymin, double xmax, double ymax,
                                  bool by_mouse_wheel, bool restore) = 0;
};

struct IImageLayer : Interface<"C5184F9B-E360-47D2-B8AC-0F79A2D6E513"_guid, IMapLayer> {
  /// `prog_id` is stored with the layer, to make the server again when it is loaded.
  virtual HRESULT PutServer(IMapServer* server, std::string_view prog_id) = 0;
  virtual HRESULT GetServer(Ref<IMapServer>* server) = 0;
};

}  // namespace lumbra
