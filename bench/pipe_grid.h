#pragma once

#include <array>

#include "platform/geodb/classes/feature_classes.h"

namespace lumbra {

inline constexpr double kGridPipeLength = 20;
/// The field "管径" holds the numbers from 0 up to this, not including it.
inline constexpr int kGridDiameters = 1000;

/// One pipe of a street grid: rows over a square that starts at the origin and is equally dense for any count.
struct GridPipe {
  GridPipe(int index, int count);

  std::array<D_DOT, 3> points;
  int diameter;
  const char* material;
};

/// Makes `pipes` a class of the whole grid, in a new local database of its own.
void CreatePipeGrid(CSFeatureCls& pipes, int count);

/// Such a class, made once in a run.
CSFeatureCls& PipeGrid(int count);

/// Reads the geometry and symbol of every object. Throws when it misses one.
void WalkClass(CStoredCls& cls);

}  // namespace lumbra
