#pragma once

#include <vector>

#include "lumbra/document/interfaces/map_layer.h"

namespace lumbra {

/// Lets the user set display options on several layers at once. Answers whether they ended with OK.
bool EditLayersDisplay(const std::vector<Ref<IMapLayer>>& layers);

}  // namespace lumbra
