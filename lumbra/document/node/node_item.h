#pragma once

#include "lumbra/document/interfaces/layer_roles.h"
#include "lumbra/document/node/node_link.h"

namespace lumbra {

/// Binds a map or layer to its configuration node. `Attach` applies the node's values through the object's own setters,
/// which write later changes back with `WriteNodeValue`. Which keys are read follows from the interfaces that the
/// object answers: `IMap`, `IMapLayer`, and `ISFeatureLayer` for the display options.
class IDcNodeItemImpl : public Implements<IDcNodeItem, NodeLink> {
 public:
  /// S_FALSE, with nothing read, without a centre or a node, or when the node's data URL is malformed. Otherwise what
  /// `put_URL` answered, when it was called.
  HRESULT Attach(CDataCenter* center, std::string_view node_url, int32_t check_url) override;
  HRESULT Detach(CDataCenter* center) override;
  HRESULT get_DataCenter(CDataCenter** center) override;
  HRESULT get_NodeURL(std::string* node_url) override { return Give(node_url, node_url_); }

 protected:
  // The steps of `Attach`, for a layer that takes its own way.

  /// Attaches to `center`, even when the node then neither opens nor can be created.
  bool OpenNode(CDataCenter* center, std::string_view node_url);
  /// Gives the object the node's data URL, or the node the object's, without its login, when it has none.
  HRESULT ExchangeDataUrl();
  /// "MINSCALE", "MAXSCALE", "NAME" and "SYMBOLSCALE".
  void ReadLayerScalesAndName(IMapLayer& layer);
};

}  // namespace lumbra
