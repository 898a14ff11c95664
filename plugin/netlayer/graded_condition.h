#pragma once

#include <optional>
#include <string>

#include "plugin/netlayer/layering_options.h"

namespace lumbra {

/// The levels in the order in which they appear on zooming in. A scale that is no number comes last.
std::vector<CQelNetLayeringInfo> LevelsByScale(const Layering& layering);

/// An edge as a literal of a condition: quoted for a text field, else a number. Nothing when it cannot be one, since a
/// stored edge may be any text.
std::optional<std::string> EdgeLiteral(const Variant& edge, int32_t field_type);

/// The condition that the pipes shown at `display_scale` meet. Nothing when all are shown.
std::optional<std::string> GradedCondition(const Layering& layering, double display_scale);

}  // namespace lumbra
