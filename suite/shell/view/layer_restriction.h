#pragma once

#include <span>
#include <string_view>

#include "lumbra/document/interfaces/map_layer.h"
#include "platform/geometry/shapes.h"
#include "suite/shell/view/current_layer.h"

class QMenu;

namespace lumbra {

class MapView;

/// How an attempt to restrict what a layer shows ended.
enum class Restriction {
  kDone,
  /// The layer has no case, so it always shows all.
  kNotPossible,
  /// The text is no condition; the layer shows what it showed.
  kMalformed,
};

/// What a layer shows for the time being, through its case. The case is not saved with the layer.
Restriction RestrictToCondition(IMapLayer& layer, std::string_view condition);
/// A ring of fewer than three points is refused as malformed.
Restriction RestrictToRegion(IMapLayer& layer, std::span<const D_DOT> ring);
/// For annotations: those whose text is this one.
Restriction RestrictToText(IMapLayer& layer, std::string_view text);
Restriction ShowAllOf(IMapLayer& layer);

/// The desktop's own commands that restrict what the tree's current layer shows, for the time being.
void FillRestrictionMenu(QMenu& menu, MapView& view, CurrentPath current);

}  // namespace lumbra
