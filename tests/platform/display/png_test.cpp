/*
 * Encodes images as PNG and checks them with libpng's own reader. The tests demand the same
 * pixels, down to the colour under zero alpha, a palette of as few bits as the colours allow, and
 * files no larger than RGBA ones for map-like pictures. The helpers build images with a known
 * number of colours, because that number decides the layout: up to 256 fit a palette, 257 do not.
 */
#include "platform/display/raster/png.h"

#include <gtest/gtest.h>
#include <png.h>

#include <optional>
#include <vector>

#include "platform/display/raster/painter.h"
#include "tests/support/canvas.h"

namespace lumbra {
namespace {

constexpr Color kClear{255, 255, 255, 0};

/// The pixels of a PNG file as an outside reader gets them.
Image Decoded(const std::string& file) {
  // libpng wants the version set and the rest of the struct zeroed, which this initialiser does.
  png_image reader{.version = PNG_IMAGE_VERSION};
  if (!png_image_begin_read_from_memory(&reader, file.data(), file.size())) {
    ADD_FAILURE() << reader.message;
    return {};
  }
  // Asking for RGBA makes libpng expand palette files, so the rows it writes match those of an
  // Image. The stride of 0 passed below means rows without gaps.
  reader.format = PNG_FORMAT_RGBA;
  Image read(reader.width, reader.height);
  EXPECT_TRUE(png_image_finish_read(&reader, nullptr, read.row(0), 0, nullptr)) << reader.message;
  png_image_free(&reader);
  return read;
}

// In the file these follow the 8-byte signature, 8 bytes of chunk length and name, and a width and
// height of 4 bytes each, which puts them at offsets 24 and 25.
struct Layout {
  int bits;
  int color_type;

  friend bool operator==(const Layout&, const Layout&) = default;
};

constexpr Layout kPalette1{1, 3}, kPalette2{2, 3}, kPalette4{4, 3}, kPalette8{8, 3}, kRgba{8, 6};

/// How the file's header says that its pixels are stored.
Layout LayoutOf(const std::string& file) { return {file.at(24), file.at(25)}; }

/// `count` colours that differ in red and green, some transparent, some half so and some opaque.
std::vector<Color> Colours(int count) {
  std::vector<Color> colours;
  // Red holds the low byte of the index and green the high one, so colours stay distinct even
  // where alpha is 0. An encoder that merged fully transparent colours would fail on them.
  for (int i = 0; i < count; ++i) {
    const uint8_t alpha = i % 3 == 0 ? 255 : i % 3 == 1 ? 0 : 128;
    colours.push_back({static_cast<uint8_t>(i), static_cast<uint8_t>(i >> 8), 77, alpha});
  }
  return colours;
}

/// Runs of two pixels, row after row, that take the colours in turn.
Image Striped(int width, int height, const std::vector<Color>& colours) {
  Image image(width, height);
  // The index runs on across row ends, so at width 3 and three colours the first row is 0 0 1 and
  // the second 1 2 2.
  for (size_t i = 0; i < image.pixels().size(); ++i) image.pixels()[i] = colours[i / 2 % colours.size()];
  return image;
}

// A colour that occurs nowhere but in the last pixel catches a colour count that stops too early.
Image WithLastPixel(Image image, Color last) {
  image.pixels().back() = last;
  return image;
}

TEST(Png, AnOutsideReaderGetsTheSamePixelsAndAlpha) {
  Image image(37, 5, {254, 254, 254});
  image.row(1)[36] = {1, 2, 3, 4};
  image.row(4)[0] = kRed;
  image.ReplaceColor({254, 254, 254}, kTransparent);
  const Image read = Decoded(EncodePng(image));

  EXPECT_TRUE(read == image);
  EXPECT_EQ(CountPixels(read, kTransparent), 37 * 5 - 2);
}

TEST(Png, EveryWayOfStoringPixelsReadsBackTheSame) {
  // Widths are chosen to leave the last byte of a row partly filled: 1001 pixels of one bit take
  // 125 bytes and one bit more, and 75 pixels of two bits leave a quarter of the 19th byte unused.
  const struct {
    const char* name;
    Image image;
    std::optional<Layout> layout;  ///< None for a small image, which gets the smaller file.
  } kCases[] = {
      {"fully blank", Image(100, 60, kTransparent), kPalette1},
      {"blank but for one pixel", WithLastPixel(Image(100, 60, kTransparent), kRed), kPalette1},
      {"two colours, a row of 1001", Striped(1001, 7, {kTransparent, kBlack}), kPalette1},
      {"three colours, tall", Striped(3, 2000, Colours(3)), kPalette2},
      {"transparent with colour", Striped(75, 75, {{1, 2, 3, 0}, kTransparent, {10, 20, 30, 128}, kWhite}), kPalette2},
      {"16 colours", Striped(90, 90, Colours(16)), kPalette4},
      {"17 colours", Striped(90, 90, Colours(17)), kPalette8},
      {"256 colours", Striped(101, 99, Colours(256)), kPalette8},
      {"257 colours", Striped(101, 99, Colours(257)), kRgba},
      {"the 257th colour last", WithLastPixel(Striped(101, 99, Colours(256)), kWhite), kRgba},
      {"1 by 1", Image(1, 1, {9, 8, 7, 6}), std::nullopt},
      {"1 by 1 opaque", Image(1, 1, kRed), std::nullopt},
      {"small, of few colours", Striped(5, 3, Colours(2)), std::nullopt},
  };
  for (const auto& [name, image, layout] : kCases) {
    const std::string file = EncodePng(image);
    EXPECT_TRUE(Decoded(file) == image) << name;
    if (layout) {
      EXPECT_EQ(LayoutOf(file), *layout) << name;
    }
    if (!layout) {
      EXPECT_LE(file.size(), EncodeRgbaPng(image, 1).size()) << name;
    }

    const std::string stored = EncodeRgbaPng(image, 0);
    EXPECT_TRUE(Decoded(stored) == image) << name;
    EXPECT_GE(stored.size(), image.pixels().size_bytes()) << name;
  }
}

TEST(Png, ChangingAColourAsItWritesGivesTheFileOfTheChangedImage) {
  const std::vector<Color> colours = Colours(256);
  // The colours left after the change have to decide the layout. Turning one of 17 into another
  // leaves 16, which fit 4 bits, and turning the white last pixel into a colour already there
  // brings 257 down to 256, which fit a palette again.
  const struct {
    const char* name;
    Image image;
    ColorChange change;
  } kCases[] = {
      {"the background of a map", WithLastPixel(Image(300, 200, {254, 254, 254}), kRed), {{254, 254, 254}, kClear}},
      {"a colour among four", Striped(90, 90, Colours(4)), {colours[2], kWhite}},
      {"into a colour that is there", Striped(90, 90, Colours(17)), {colours[16], colours[0]}},
      {"257 colours that become 256", WithLastPixel(Striped(101, 99, colours), kWhite), {kWhite, colours[5]}},
      {"257 colours", Striped(101, 99, Colours(257)), {colours[7], kClear}},
      {"a colour that is not there", Striped(90, 90, Colours(3)), {kRed, kBlack}},
      {"small", Striped(5, 3, Colours(2)), {colours[1], kClear}},
      {"small, of many colours", Striped(64, 64, Colours(300)), {colours[1], kClear}},
  };
  for (const auto& [name, image, change] : kCases) {
    Image changed = image;
    changed.ReplaceColor(change.from, change.to);
    const std::string file = EncodePng(image, change);
    EXPECT_TRUE(Decoded(file) == changed) << name;
    EXPECT_EQ(file, EncodePng(changed)) << name;
  }
}

/// Map views as the server sends them: lines drawn over its background, which then turns transparent.
Image MapView(bool antialiased, int streets, double width, const std::vector<Color>& colours) {
  constexpr int kSide = 512;
  constexpr Color kBackground{254, 254, 254};

  Image image(kSide, kSide, kBackground);
  Painter painter(image);
  painter.SetAntialiased(antialiased);
  // With 4 streets the step is 128 pixels and blank space prevails; with 400 it is 1.28, and the
  // lines cover most of the image.
  const double step = static_cast<double>(kSide) / streets;
  for (int i = 0; i < streets; ++i) {
    const Pen pen{colours[i % colours.size()], width};
    const double at = (i + 0.3) * step;
    painter.DrawPolyline(std::vector<D_DOT>{{at, 0}, {at, kSide}}, pen);
    painter.DrawPolyline(std::vector<D_DOT>{{0, at}, {at, at + step / 2}, {kSide, at}}, pen);
  }
  // Pixels that smoothing has mixed with the background no longer equal it and keep their colour,
  // so smoothed views hold many more shades than plain ones.
  image.ReplaceColor(kBackground, kTransparent);
  return image;
}

TEST(Png, MapViewsGetNoLargerThanAsUnfilteredColourWithAlpha) {
  const struct {
    const char* name;
    Image image;
  } kViews[] = {
      {"a street", MapView(false, 4, 1, {kBlack})},
      {"a district", MapView(false, 60, 1, {kBlack})},
      {"the city", MapView(false, 400, 1, {kBlack})},
      {"a theme of grades", MapView(false, 60, 1, {kRed, kGreen, kBlue, kBlack, {128, 0, 128}})},
      {"in high quality", MapView(true, 60, 2.5, {kBlack, kBlue})},
      {"wide smooth lines of many colours", MapView(true, 40, 6, Colours(40))},
  };
  for (const auto& [name, image] : kViews) {
    const std::string file = EncodePng(image);
    EXPECT_TRUE(Decoded(file) == image) << name;
    EXPECT_LE(file.size(), EncodeRgbaPng(image, 1).size()) << name;
  }
}

}  // namespace
}  // namespace lumbra
