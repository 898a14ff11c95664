#pragma once

#include <string>

#include "platform/display/raster/color.h"

namespace lumbra {

class Image;

/// The image as a PNG file, compressed for speed: with a palette when it has at most 256 colours, at the fewest bits
/// that number them, and as rows of red, green, blue and alpha otherwise. The file holds the pixels as
/// `Image::ReplaceColor` with `change` would leave them, and is the same file, without that pass over the image.
/// Several threads may encode at once.
std::string EncodePng(const Image& image, ColorChange change = {});

/// The image as a PNG file of unfiltered rows of red, green, blue and alpha, deflated at `level` from 1 (fastest) to
/// 12; at 0 the rows are stored uncompressed.
std::string EncodeRgbaPng(const Image& image, int level);

}  // namespace lumbra
