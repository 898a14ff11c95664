#pragma once

#include <iosfwd>
#include <string>

#include "platform/display/display.h"
#include "platform/display/driver/color_library.h"
#include "platform/display/raster/image.h"

namespace lumbra {

inline constexpr Color kRed{255, 0, 0};
inline constexpr Color kGreen{0, 255, 0};
inline constexpr Color kBlue{0, 0, 255};

/// The colour's number, for symbol records.
inline int32_t ColorNoOf(Color color) { return GetColorNoByCOLORREF(color.ToCOLORREF()); }

// Plain symbols of one colour. Sizes are map units; a line of width 0 is one pixel wide.
PNTSYMBOL_INFOstruct DotOf(Color color, float size = 0);
LINSTYLE_INFOstruct LineOf(Color color, float width = 0);
PATTERN_INFOstruct FillOf(Color color);

int CountPixels(const Image& image, Color color);
/// The smallest rectangle around the pixels that are not `background`; all zero when there is none.
RECT InkBounds(const Image& image, Color background = kWhite);

/// Writes the image as `name`.png into the folder that $LUMBRA_TEST_PICTURES names, if it is set, for people to look
/// at.
void KeepPicture(const Image& image, const std::string& name);

/// A white image with an aliased display on it.
class Canvas {
 public:
  /// Shows `extent`; by default one pixel is one map unit.
  explicit Canvas(const D_RECT& extent = {0, 0, 100, 100}, int width = 100, int height = 100);
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  IDisplay* display() const { return display_.get(); }
  KernelDriver& driver() const;
  const Image& image() const { return image_; }
  void Clear() { image_.Fill(kWhite); }

  /// The pixel under a point of the map.
  Color At(double x, double y) const;
  /// How many pixels that are not white lie in a rectangle of the map.
  int InkIn(const D_RECT& rect) const;
  int Count(Color color) const { return CountPixels(image_, color); }
  bool IsBlank() const { return Count(kWhite) == image_.width() * image_.height(); }

 private:
  Image image_;
  Ref<IDisplay> display_;
};

void PrintTo(Color color, std::ostream* out);

}  // namespace lumbra
