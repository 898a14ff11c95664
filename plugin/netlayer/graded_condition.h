#pragma once

#include <optional>
#include <string>
#include <vector>

#include "plugin/netlayer/layering_options.h"

namespace lumbra {

/// Pipes that appear together.
struct PipeGrade {
  /// None for a grade that no pipe has by a condition of its own.
  std::optional<std::string> condition;
  double scale = 0;  ///< They show from this display scale on.
};

/// Whether pipes that show from `shown_from` on show at `display_scale`. One rule for the desktop and the server.
constexpr bool ShowsAt(double shown_from, double display_scale) { return !(shown_from > display_scale); }

/// The map cache's grades. First, without a condition, the pipes that no level has; then those of each level in the
/// order of their scales, the catch-all level and a level that no value of the field can meet without a condition.
/// None when the options cannot grade. Where the server's own rules differ from the desktop's, the grades follow them:
/// a value's pipes show from their level's scale on, and the pipes that no level has only by a catch-all level.
std::vector<PipeGrade> PipeGrades(const Layering& layering);

/// The condition that the pipes shown at `display_scale` meet. Nothing when all are shown.
std::optional<std::string> GradedCondition(const Layering& layering, double display_scale);

}  // namespace lumbra
