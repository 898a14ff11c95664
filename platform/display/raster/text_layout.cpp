/*
 * Sets characters one after another along a pen, in upright coordinates with y up. The constructor
 * does all the placing, and `Outline` and `MeasureText` only read its result. Angle and position
 * come in last, through `Placement`, so one layout can be outlined at several positions.
 */
#include "platform/display/raster/text_layout.h"

#include <algorithm>

#include "platform/display/raster/font.h"
#include "platform/display/raster/placement.h"
#include "platform/os/encoding.h"

namespace lumbra {
namespace {

/// Control characters take the place of a space.
std::u32string CharactersOf(std::string_view text) {
  std::u32string characters = ToUtf32(text);
  std::ranges::replace_if(
      characters, [](char32_t character) { return character < U' '; }, U' ');
  return characters;
}

}  // namespace

TextLayout::TextLayout(std::string_view text, const TextStyle& style) : style_(style) {
  // Written as a negation so that NaN, like zero or a negative width, falls back to the height.
  if (!(style_.width > 0)) style_.width = style_.height;

  D_DOT pen;
  for (const char32_t character : CharactersOf(text)) {
    const Glyph& glyph = GlyphOf(character);
    const double advance = glyph.advance * style_.width;
    // Vertical text centres each character in a column as wide as the style: at width 10, an
    // advance of 6 starts at x = 2.
    const D_DOT corner{style_.vertical ? (style_.width - advance) / 2 : pen.x, pen.y};
    glyphs_.push_back({&glyph, corner});
    box_.Include(D_RECT{corner.x, corner.y, corner.x + advance, corner.y + style_.height});

    if (style_.vertical) {
      pen.y -= style_.height + style_.spacing;
    } else {
      // Spacing moves only the pen, so none is counted in the box after the last character.
      pen.x += advance + style_.spacing;
    }
  }

  // Corners and box shift together: a box from (0, 0) to (30, 10) becomes (-15, -5) to (15, 5).
  if (style_.anchor == TextAnchor::kCenter) {
    const D_DOT center = box_.Centre();
    for (PlacedGlyph& placed : glyphs_) placed.corner = {placed.corner.x - center.x, placed.corner.y - center.y};
    box_ = {-box_.Width() / 2, -box_.Height() / 2, box_.Width() / 2, box_.Height() / 2};
  }
}

Paths TextLayout::Outline(D_DOT position) const {
  const Placement place(position, style_.angle);

  Paths outline;
  for (const auto& [glyph, corner] : glyphs_) {
    outline.ne.insert(outline.ne.end(), glyph->outline.ne.begin(), glyph->outline.ne.end());
    for (const D_DOT point : glyph->outline.xy) {
      outline.xy.push_back(place({corner.x + point.x * style_.width, corner.y + point.y * style_.height}));
    }
  }
  return outline;
}

// The halo is already in `box()`, so it is turned along with the text.
D_RECT MeasureText(std::string_view text, const TextStyle& style) {
  return Placement({}, style.angle).Bounds(TextLayout(text, style).box());
}

}  // namespace lumbra
