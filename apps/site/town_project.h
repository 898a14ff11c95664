#pragma once

#include "apps/site/new_map.h"
#include "apps/site/town_data.h"
#include "platform/geodb/classes/feature_classes.h"

namespace lumbra {

/// Gives the town's classes their layers, scale ranges, grades, themes and labels.
void AddTownLayers(NewMap& map, const TownClasses& classes);

/// Whether the class has a field of numbers under one of the usual names of a pipe's diameter, such as 管径 or
/// diameter, in any case.
bool HasDiameterField(CSFeatureCls& pipes);

/// Thins the network out by the diameter of its pipes as the town's is, when its lines have such a field. False when
/// they have none.
bool GradeNetworkByDiameter(IMapLayer& network);

}  // namespace lumbra
