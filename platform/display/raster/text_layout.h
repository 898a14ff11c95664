#pragma once

#include <string_view>
#include <vector>

#include "platform/display/raster/painter.h"
#include "platform/geometry/shapes.h"

namespace lumbra {

struct Glyph;

/// The characters of a text in their places.
class TextLayout {
 public:
  TextLayout(std::string_view text, const TextStyle& style);

  /// The box of the upright text around its anchor, y up, with its halo.
  D_RECT box() const { return box_.Grown(style_.halo_width); }
  /// The rings of all characters in the window, with the anchor at `position`.
  Paths Outline(D_DOT position) const;

 private:
  struct PlacedGlyph {
    const Glyph* glyph;
    D_DOT corner;
  };

  TextStyle style_;
  std::vector<PlacedGlyph> glyphs_;
  D_RECT box_;
};

}  // namespace lumbra
