#pragma once

#include <optional>
#include <string>

#include "plugin/netlayer/layering_options.h"

namespace lumbra {

/// Pipes that appear together.
struct PipeGrade {
  std::string condition;
  double scale = 0;  ///< They show from this display scale on.
};

/// First, without a condition, the pipes that no level has; then those of each level. None when the options cannot
/// grade.
std::vector<PipeGrade> PipeGrades(const Layering& layering);

/// The condition that the pipes shown at `display_scale` meet. Nothing when all are shown.
std::optional<std::string> GradedCondition(const Layering& layering, double display_scale);

}  // namespace lumbra
