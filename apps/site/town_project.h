#pragma once

#include "apps/site/new_map.h"
#include "apps/site/town_data.h"
#include "platform/geodb/classes/feature_classes.h"

namespace lumbra {

/// Gives the town's classes their layers, scale ranges, grades, themes and labels.
void AddTownLayers(NewMap& map, const TownClasses& classes);

}  // namespace lumbra
