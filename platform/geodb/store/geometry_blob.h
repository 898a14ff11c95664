#pragma once

#include <string_view>

#include "platform/geometry/shape_codec.h"

// The value of a GeoPackage geometry column: a header, perhaps with an envelope, then well-known binary.

namespace lumbra::geodb {

class Connection;

void WriteGeometryBlob(const CGeomBase& geometry, int32_t srs_id, WkbForm form, Writer& writer);

bool IsMarkedEmpty(std::string_view blob);

/// Empty for an empty geometry, and for bytes that are no geometry blob.
std::string_view WkbOf(std::string_view blob);

/// 1 to 7 for point, line, polygon, their three multiple forms and a collection; 0 for too few bytes.
uint32_t WkbTypeOf(std::string_view wkb);

/// Adds the SQL functions that R*Tree triggers call, `lumbra_with_srs(blob, id)` and `lumbra_single(number)`.
void RegisterSqlFunctions(Connection& connection);

}  // namespace lumbra::geodb
