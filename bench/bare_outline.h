#pragma once

#include <span>

#include "platform/display/raster/image.h"
#include "platform/geometry/rect.h"

namespace lumbra {

/// The least that drawing can cost: black lines of three points each, from a flat array straight into AGG's outline
/// renderer. `extent` is the part of the plane that the image shows.
void DrawBareOutlines(Image& image, std::span<const D_DOT> points, const D_RECT& extent);

}  // namespace lumbra
