#pragma once

#include "lumbra/document/node/node_item.h"
#include "lumbra/layers/group/group_layer_impl.h"

namespace lumbra {

/// The layer that holds other layers, of any classes. Every map keeps its tree in one.
class CGroupLayer final : public Object<CGroupLayer, GroupLayerImpl, IDcNodeItemImpl> {};

}  // namespace lumbra
