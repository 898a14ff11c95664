#pragma once

#include <string>

#include "lumbra/document/map/map_interfaces.h"
#include "platform/display/display.h"

namespace lumbra {

/// The tip of the topmost shown feature layer that has a feature within `distance` of the point, as the layer words
/// it; empty when none has.
std::string TipAt(IMap& map, IDisplay& display, D_DOT point, double distance);

}  // namespace lumbra
