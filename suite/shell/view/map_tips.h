#pragma once

#include <optional>
#include <string>
#include <vector>

#include "lumbra/document/map/map_interfaces.h"
#include "platform/display/display.h"

namespace lumbra {

/// The tip of the topmost shown feature layer that has a feature within `distance` of the point, as the layer words
/// it; empty when none has.
std::string TipAt(IMap& map, IDisplay& display, D_DOT point, double distance);

/// The field numbers of a tip, as typed: counted from 0, separated by commas or blanks. Nothing for text that holds
/// anything else or a negative number.
std::optional<std::vector<int32_t>> ParseTipFields(std::string_view text);

}  // namespace lumbra
