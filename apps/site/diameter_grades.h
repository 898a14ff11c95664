#pragma once

#include "lumbra/document/interfaces/map_layer.h"
#include "platform/geodb/classes/feature_classes.h"

// How a site's map thins a network out by the diameters of its pipes, for the sample town and any other data alike.

namespace lumbra {

/// Whether the class has a field of numbers under one of the usual names of a pipe's diameter, such as 管径 or
/// diameter, in any case.
bool HasDiameterField(CSFeatureCls& pipes);

/// Grades the network by the diameters of its pipes, whatever their units and the network's size: the graded
/// display's preset where the diameters span its grades, else even segments of their range. The largest pipes always
/// show, smaller ones join as the view closes in, and every pipe shows once a view is a fiftieth of the network's
/// width. False, with nothing changed, when its pipes have no diameter field.
bool GradeNetworkByDiameter(IMapLayer& network);

}  // namespace lumbra
