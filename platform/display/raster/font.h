#pragma once

#include "platform/geometry/shapes.h"

namespace lumbra {

/// A character's shape in a square of side 1 whose lower left corner is the origin, y up.
struct Glyph {
  /// Closed rings, filled by the non-zero rule.
  Paths outline;
  double advance = 1;
};

/// The glyph in the system's Chinese sans-serif font; blank when there is no font. It is read once and kept for the
/// life of the process. Any thread may ask.
const Glyph& GlyphOf(char32_t character);

}  // namespace lumbra
