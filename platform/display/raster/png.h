#pragma once

#include <string>

namespace lumbra {

class Image;

/// The image as a PNG file with alpha, compressed for speed. Several threads may encode at once.
std::string EncodePng(const Image& image);

}  // namespace lumbra
