#pragma once

#include "common/data/copy/class_copy.h"

namespace lumbra {

// Failures of an overlay before it began.
inline constexpr int32_t kNoClipClass = -100;
inline constexpr int32_t kClipRegionNotStored = -101;

/// Copies what lies in the area of the options' condition, cut at its boundary; above 0 is success. Without an area the
/// objects are copied whole, and so are annotations unless an overlay is asked for.
int32_t CSClipXClsData(CQelDataSet* source, CQelDataCls* destination, const tagQelDataCopyOption* options);

/// Copies the parts inside the region of the objects that meet the clause, all or nothing; an object that cannot be
/// read is left out. Each piece of a single line becomes an object of its own. A class within the region's bounding
/// rectangle is copied whole by the bulk copy, whatever the clause, unless its attributes are left out.
bool CSSpatialSelectToXCls(CSFeatureCls* source, CSFeatureCls* destination, const CPolygon* region,
                           std::string_view clause, bool no_attributes);

}  // namespace lumbra
