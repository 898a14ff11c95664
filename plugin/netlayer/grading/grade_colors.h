#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/geometry/symbols.h"

namespace lumbra {

/// Fills `colors` up to `count` colour numbers, with dark colours that it does not hold yet. When those run out, the
/// list repeats itself.
void BuildDefaultLayerColors(size_t count, std::vector<int32_t>& colors);

/// The style of a new grade: a thin solid line.
LINSTYLE_INFOstruct NewGradeStyle(int32_t color);

}  // namespace lumbra
