#pragma once

#include <functional>
#include <optional>
#include <string>

#include "lumbra/document/interfaces/map_layer.h"

namespace lumbra {

/// Answers the path of the tree's current item in the shown project; nothing while there is no tree. The desktop's
/// menus about the current layer ask it each time they act.
using CurrentPath = std::function<std::optional<std::string>()>;

/// The layer at the current path; null when the item is no layer.
Ref<IMapLayer> LayerAt(const CurrentPath& current);
/// The same, after telling the user when the item is no layer.
Ref<IMapLayer> ChosenLayer(const CurrentPath& current);

}  // namespace lumbra
