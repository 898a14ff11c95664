#pragma once

#include <string_view>

#include "platform/object/unknown.h"

namespace lumbra {

struct IMapLayer;

struct NewLayer {
  /// Null when no registered class shows such data.
  Ref<IMapLayer> layer;
  bool data_opened = false;
};

/// A layer of the class that suits the URL, named after its data. It keeps the URL even when the data does not open.
NewLayer CreateLayerFor(std::string_view url);

}  // namespace lumbra
