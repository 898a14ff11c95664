/*
 * Makes one-colour symbols and gives tests an image that they can draw on and then read pixel by
 * pixel. The canvas ties a display to its image and zooms it to a map extent; its lookups by place
 * then go through that display's transformation. White stands for blank paper here, so white
 * drawing counts as no ink.
 */
#include "tests/support/canvas.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/display/driver/symbol_library.h"
#include "platform/display/raster/png.h"
#include "platform/display/raster/thin_line.h"

namespace lumbra {

PNTSYMBOL_INFOstruct DotOf(Color color, float size) {
  return {.symID = kDotSymbol, .height = size, .width = size, .outclr0 = ColorNoOf(color)};
}

LINSTYLE_INFOstruct LineOf(Color color, float width) {
  return {.linstyID = kSolidLine, .outpenw0 = width, .outclr0 = ColorNoOf(color)};
}

PATTERN_INFOstruct FillOf(Color color) { return {.fillclr = ColorNoOf(color)}; }

int CountPixels(const Image& image, Color color) { return static_cast<int>(std::ranges::count(image.pixels(), color)); }

RECT InkBounds(const Image& image, Color background) {
  // Left and top start at the far edges and right and bottom at 0, so the first ink pixel sets all
  // four.
  RECT bounds{image.width(), image.height(), 0, 0};
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.at(x, y) == background) continue;
      // Right and bottom are exclusive: a lone pixel at (3, 5) gives {3, 5, 4, 6}. Rows come in
      // rising order, so the bottom needs no max.
      bounds = {std::min(bounds.left, x), std::min(bounds.top, y), std::max(bounds.right, x + 1), y + 1};
    }
  }
  return bounds.bottom > 0 ? bounds : RECT{};
}

void KeepPicture(const Image& image, const std::string& name) {
  if (const char* folder = std::getenv("LUMBRA_TEST_PICTURES")) {
    std::ofstream(std::filesystem::path(folder) / (name + ".png"), std::ios::binary) << EncodePng(image);
  }
}

// The display is made from image_, which therefore has to stay declared before display_.
Canvas::Canvas(const D_RECT& extent, int width, int height)
    : image_(width, height, kWhite), display_(CreateDisplay(image_)) {
  display_->GetTransformation()->ZoomTo(extent);
}

KernelDriver& Canvas::driver() const { return *display_.As<IDisplayDriverAccess>()->GetDriver(); }

Color Canvas::At(double x, double y) const {
  const D_DOT window = display_->GetTransformation()->LpToWp({x, y});
  const POINT pixel{PixelOf(window.x), PixelOf(window.y)};
  const bool inside = pixel.x >= 0 && pixel.x < image_.width() && pixel.y >= 0 && pixel.y < image_.height();
  // A point off the image reads as kTransparent instead of indexing outside the pixels.
  return inside ? image_.at(pixel.x, pixel.y) : kTransparent;
}

int Canvas::InkIn(const D_RECT& rect) const {
  const Ref<ITransformation> transformation = display_->GetTransformation();

  int count = 0;
  for (int y = 0; y < image_.height(); ++y) {
    for (int x = 0; x < image_.width(); ++x) {
      // A pixel counts by its centre, so pixel (0, 0) is tested at (0.5, 0.5).
      count += image_.at(x, y) != kWhite && rect.Contains(transformation->WpToLp({x + 0.5, y + 0.5}));
    }
  }
  return count;
}

void PrintTo(Color color, std::ostream* out) {
  *out << fmt::format("#{:02X}{:02X}{:02X}{:02X}", color.red, color.green, color.blue, color.alpha);
}

}  // namespace lumbra
