#pragma once

#include "lumbra/document/interfaces/image_layer.h"
#include "platform/object/object.h"
#include "suite/project/services/service_settings.h"
#include "suite/tiles/tile_loader.h"
#include "suite/tiles/tile_source.h"

namespace lumbra {

/// Draws the tiles of one source in the site's tile plane, and converts between that plane and degrees.
class TileServer : public Implements<IMapServer> {
 public:
  /// Fails, and changes nothing, for a URL that this type of service does not know.
  HRESULT PutURL(std::string_view url) override;
  HRESULT GetURL(std::string* url) override { return Give(url, url_); }
  /// Asks no server: a layer whose service is out of reach, or has no address yet, still belongs to its map.
  HRESULT Connect() override { return OkOrFalse(!url_.empty()); }

  HRESULT Draw(IDisplay* display) override;
  HRESULT GetBound(double* xmin, double* ymin, double* xmax, double* ymax) override;

  HRESULT GetInfo(std::string_view name, Variant* value) override;
  HRESULT PutInfo(std::string_view name, const Variant& value) override;

 private:
  virtual std::string_view Type() const = 0;

  std::string url_;
  std::string name_;
  TileLoader loader_;
  bool last_draw_cancelled_ = false;
};

/// The service through which the site's projection settings are read and written.
class CQelBMS final : public Object<CQelBMS, TileServer> {
 public:
  HRESULT GetInfo(std::string_view name, Variant* value) override;
  HRESULT PutInfo(std::string_view name, const Variant& value) override;

 private:
  std::string_view Type() const override { return kConfigurableService; }
};

/// WMTS and services like it. It takes no settings.
class CQelOGC final : public Object<CQelOGC, TileServer> {
 public:
  HRESULT ShowLayerUI(std::string* url) override;

 private:
  std::string_view Type() const override { return kOgcService; }
};

}  // namespace lumbra
