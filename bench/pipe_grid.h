#pragma once

#include "platform/geodb/classes/feature_classes.h"

namespace lumbra {

inline constexpr double kGridPipeLength = 20;
/// The field "管径" holds the numbers from 0 up to this, not including it.
inline constexpr int kGridDiameters = 1000;

/// A class of so many short pipes, in rows over a square that starts at the origin and is equally dense for any count.
/// It lies in a local database of its own, and is made once in a run.
CSFeatureCls& PipeGrid(int count);

/// Reads the geometry and symbol of every object. Throws when it misses one.
void WalkClass(CStoredCls& cls);

}  // namespace lumbra
