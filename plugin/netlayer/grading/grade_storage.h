#pragma once

#include "plugin/netlayer/grading/grades.h"

namespace lumbra {

struct IGroupLayer;

/// Takes the entries from the options, and the styles from the first line sub-layer that has them. Grades without a
/// field, as when the data cannot be reached, also take the field.
///
/// False, with nothing changed, when the options are for no field or for another one.
bool LoadGrades(Grades& grades, IQelNetLayeringOptions& options, IGroupLayer& network);

/// Writes all options but `Enable`, gives each line sub-layer its theme, and keeps the point sub-layers hidden for as
/// long as any pipes are.
///
/// Grades without entries would hide every pipe, so for them the stored ones stay, and only follow `Enable`.
void SaveGrades(const Grades& grades, IQelNetLayeringOptions& options, IGroupLayer& network);

}  // namespace lumbra
