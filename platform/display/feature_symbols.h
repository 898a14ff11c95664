#pragma once

#include <cstdint>
#include <map>

#include "platform/geometry/symbols.h"

namespace lumbra {

/// One symbol of each kind. A feature is drawn with the one that fits its geometry.
struct FeatureSymbols {
  PNTSYMBOL_INFOstruct point{};
  LINSTYLE_INFOstruct line{};
  PATTERN_INFOstruct region{};
};

/// Symbols by address; a null one is absent.
struct DisplayInfoRecord {
  PNTSYMBOL_INFOstruct* point = nullptr;
  LINSTYLE_INFOstruct* line = nullptr;
  PATTERN_INFOstruct* region = nullptr;
  int32_t reserved = 0;
};

/// The size in pixels that a theme gave each point feature, by object ID. Labels keep that far away.
using ThemePointSizes = std::map<int64_t, double>;

}  // namespace lumbra
