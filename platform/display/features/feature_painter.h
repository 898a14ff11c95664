#pragma once

#include "platform/display/features/draw_options.h"
#include "platform/display/features/feature_cursor.h"

// What is drawn for one feature, whose paths are in driver coordinates.

namespace lumbra {

/// Puts the spare symbols in place of the feature's own.
void UseSpareSymbols(const DrawOptions& options, DrawnFeature& feature);

/// Drops the vertices that lie within `step` pixels of the last one kept. Runs keep their ends.
void ReduceVertices(Paths& paths, int32_t step);

void DrawFeature(KernelDriver& driver, const DrawOptions& options, const DrawnFeature& feature);

/// Leaves the feature's paths in window pixels.
void HighlightFeature(KernelDriver& driver, const HighlightStyle& style, DrawnFeature& feature);

/// Takes the feature's paths from driver coordinates to window pixels.
void ToWindow(const KernelDriver& driver, DrawnFeature& feature);

}  // namespace lumbra
