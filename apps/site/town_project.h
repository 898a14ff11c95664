#pragma once

#include "apps/site/new_map.h"
#include "apps/site/town_data.h"

namespace lumbra {

/// Gives the town's classes their layers, scale ranges, grades, themes and labels.
void AddTownLayers(NewMap& map, const TownClasses& classes);

/// Whether the layer's class has a field 管径 or diameter, in any case.
bool HasDiameterField(IMapLayer& layer);

/// Thins the network out by the diameter of its pipes as the town's is, when its lines have a field 管径 or diameter
/// (in any case). False when they have none.
bool GradeNetworkByDiameter(IMapLayer& network);

}  // namespace lumbra
