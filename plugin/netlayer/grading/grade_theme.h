#pragma once

#include "plugin/netlayer/grading/grades.h"

// The grades' styles are kept as the theme `kGradedDisplayTheme` of each line sub-layer. Its items always run from the
// lowest values to the highest, whatever the order of the rows.

namespace lumbra {

struct IMapLayer;

/// Replaces the styles. False, with nothing changed, unless the layer has the theme for the grades' field.
bool LoadStylesFromLayer(Grades& grades, IMapLayer& pipes);

/// Replaces the theme. It stays empty for a field that themes cannot tell apart, such as a boolean one, and for a mode
/// that is neither by segments nor by value.
void SaveStylesToLayer(const Grades& grades, IMapLayer& pipes, bool on);

/// Switches the theme that the layer has, if any.
void SwitchGradeTheme(IMapLayer& pipes, bool on);

}  // namespace lumbra
