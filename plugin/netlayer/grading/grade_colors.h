#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/display/raster/color.h"
#include "platform/geometry/symbols.h"

namespace lumbra {

/// A colour by hue (degrees), saturation and value, each as the palette's filter computes it.
struct Hsv {
  float hue = 0;
  float saturation = 0;
  float value = 0;  ///< The brightness, from 0 to 1.
};

/// Fills `colors` up to `count` colour numbers, with dark colours that it does not hold yet. When those run out, the
/// list repeats itself.
void BuildDefaultLayerColors(size_t count, std::vector<int32_t>& colors);

/// Appends the dark colours of `table` that `colors` lacks, until it holds `count`. False when the table ran out first.
bool AppendPaletteColors(size_t count, std::vector<int32_t>& colors, std::span<const std::string_view> table);

/// The colour of the last six characters, read as the hexadecimal pairs of red, green and blue; 0 for a shorter text.
COLORREF ParseHexColor(std::string_view text);

/// Of components from 0 to 255.
Hsv RgbToHsv(float red, float green, float blue);

/// The style of a new grade: a thin solid line.
LINSTYLE_INFOstruct NewGradeStyle(int32_t color);

}  // namespace lumbra
