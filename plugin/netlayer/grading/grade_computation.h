#pragma once

#include <optional>
#include <span>
#include <string>

#include "plugin/netlayer/grading/grades.h"

namespace lumbra {

/// Whether a diameter field gets the usual three grades of trunk, branch and service pipes instead of even segments.
enum class DiameterPreset { kAllowed, kIgnored };

struct ValueRange {
  double minimum = 0;
  double maximum = 0;
};

/// The smallest and largest values of the field over the classes that have it; all zero when none has.
ValueRange GetFieldValueRange(std::span<CSFeatureCls* const> classes, std::string_view field);

/// Replaces the entries by those that the field's values in the classes call for, and gives new rows their styles.
/// Classes that lack the field or cannot be read are left out.
///
/// With too many distinct values there are no entries, and the answer is a message for the user.
[[nodiscard]] std::optional<std::string> ComputeGrades(Grades& grades, std::span<CSFeatureCls* const> classes,
                                                       DiameterPreset preset);

}  // namespace lumbra
