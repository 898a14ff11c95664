#pragma once

#include <optional>
#include <string>
#include <vector>

#include "lumbra/document/map/map_interfaces.h"
#include "platform/display/display.h"
#include "platform/geodb/records/structure.h"
#include "suite/shell/view/current_layer.h"

namespace lumbra {

/// The tip of the topmost shown feature layer that has a feature within `distance` of the point, as the layer words
/// it; empty when none has.
std::string TipAt(IMap& map, IDisplay& display, D_DOT point, double distance);

/// The field numbers of a tip, as typed: numbers counted from 0, or names of `fields`, separated by commas or blanks.
/// Nothing for text that holds anything else or a negative number.
std::optional<std::vector<int32_t>> ParseTipFields(std::string_view text, const CATT_STRU& fields = {});

/// The fields as a tip numbers them, as "0 名称, 1 管径".
std::string NumberedFields(const CATT_STRU& fields);

/// Asks for the fields of a tip, named or numbered as those of the tree's current layer, and keeps them in the
/// preferences.
void AskForTipFields(const CurrentPath& current);

}  // namespace lumbra
