#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/display/raster/painter.h"
#include "platform/geometry/symbols.h"
#include "platform/object/guid.h"

namespace lumbra {

/// Bits of the driver's display flags. A size or pen is the record's value times the symbol scale times the display
/// scale, so it grows with the map; while its "fixed" bit is set, the value is millimetres on the device instead.
enum DisplayFlag : uint16_t {
  /// Clear: thin lines, small marks and plain fills.
  kDrawSymbols = 0x01,
  kFixedPointSize = 0x02,
  kFixedPointPen = 0x04,
  kFixedLineSize = 0x08,
  kFixedLinePen = 0x10,
  kFixedRegionSize = 0x20,
  kFixedRegionPen = 0x40,
  kFixedAnnotationSize = 0x80,
};

inline constexpr int kDefaultQuality = 0;
inline constexpr int kAntialiasedQuality = 4;

inline constexpr double kScreenPixelsPerMillimetre = 96 / 25.4;

/// Driver coordinates are pixels from the lower left corner of the device rectangle, y up, plus this offset.
inline constexpr D_DOT kDriverOffset{-2.0, 0.5};

class PointStamps;
struct PointLook;

/// Takes driver coordinates to window pixels: a copy of the driver's placement that a loop can keep at hand.
struct WindowPlacement {
  D_DOT origin;

  D_DOT operator()(D_DOT point) const { return {point.x + origin.x, origin.y - point.y}; }
};

/// Draws geometry in driver coordinates with symbol records, on an image that must outlive it.
class KernelDriver {
 public:
  explicit KernelDriver(Image& image);
  ~KernelDriver();

  /// For drawing in window pixels, with the driver's clip, quality and transparency.
  Painter& painter() { return painter_; }

  /// The part of the image that is drawn on: {left, top, right, bottom}. At first the whole image.
  void SetDeviceRect(const D_RECT& rect);
  const D_RECT& GetDeviceRect() const { return device_; }
  void SetQualityMode(int mode) { painter_.SetAntialiased(mode == kAntialiasedQuality); }
  /// 0 is opaque, 100 invisible.
  void SetTransparency(int percent);

  /// A scale that is not positive counts as 1.
  void SetSymbolScale(double x, double y);
  D_DOT GetSymbolScale() const { return symbol_scale_; }
  /// Pixels for each map unit.
  void SetDisplayScale(double scale);
  void SetPixelsPerMillimetre(double resolution);
  double GetPixelsPerMillimetre() const { return resolution_; }

  /// At first `kDrawSymbols`.
  void SetDisplayFlags(uint16_t flags);
  uint16_t GetDisplayFlags() const { return flags_; }
  /// While it is not 0, the vertices of lines and regions are marked. Answers the previous setting.
  int16_t SetShowAxisPoints(int16_t show);

  void DrawPoint(D_DOT point, const PNTSYMBOL_INFOstruct& symbol);
  void DrawPolyline(std::span<const D_DOT> points, const LINSTYLE_INFOstruct& style);
  /// As `DrawPolyline` for each line in turn, where `runs` counts their points, and stops at a count that `points` do
  /// not cover.
  void DrawPolylines(std::span<const D_DOT> points, std::span<const int32_t> runs, const LINSTYLE_INFOstruct& style);
  /// As `DrawPolylines` for points already in window pixels, by `ToWindow`.
  void DrawPolylinesInWindow(std::span<const D_DOT> points, std::span<const int32_t> runs,
                             const LINSTYLE_INFOstruct& style);
  /// Rings follow each other in `points`. Draws no border.
  void DrawPolygon(std::span<const D_DOT> points, std::span<const int32_t> ring_sizes,
                   const PATTERN_INFOstruct& pattern);
  /// `position` is the lower left corner of the first character.
  void DrawText(D_DOT position, std::string_view text, const ANN_STR_INFO& style);
  /// One arrow in the middle of a line that shows which way it runs.
  void DrawDirection(std::span<const D_DOT> points, const LINSTYLE_INFOstruct& style);

  /// The longer side in pixels that `DrawPoint` would give the symbol.
  double PointSize(const PNTSYMBOL_INFOstruct& symbol) const;
  /// The width in pixels that `DrawPolyline` would give the line.
  double LineWidth(const LINSTYLE_INFOstruct& style) const;
  /// The width in pixels of all that `DrawPolyline` inks across the line: with its casing, or its arrows, if any.
  double InkWidth(const LINSTYLE_INFOstruct& style) const;
  /// The style in pixels that `DrawText` would give the text.
  TextStyle TextStyleOf(const ANN_STR_INFO& style) const;

  WindowPlacement window_placement() const { return {window_origin_}; }
  D_DOT ToWindow(D_DOT point) const { return window_placement()(point); }

 private:
  /// Pixels for each unit of a record, under the given "fixed" bit.
  D_DOT UnitSize(DisplayFlag fixed) const;
  std::span<const D_DOT> ToWindow(std::span<const D_DOT> points);
  PointLook LookOf(const PNTSYMBOL_INFOstruct& symbol) const;
  Pen PenOf(const LINSTYLE_INFOstruct& style) const;
  /// Whether a line of this style is more than a pen's stroke.
  bool IsStyled(const LINSTYLE_INFOstruct& style) const;
  /// Of a cased line, on each side.
  double CasingWidth(const LINSTYLE_INFOstruct& style) const;
  double ArrowSize(const LINSTYLE_INFOstruct& style, double pen_width) const;
  /// `DrawPolyline` once its points are in window pixels.
  void DrawPolylineInWindow(std::span<const D_DOT> points, const LINSTYLE_INFOstruct& style);
  void DrawStyledLine(std::span<const D_DOT> points, const LINSTYLE_INFOstruct& style, Pen pen);
  void MarkVertices(std::span<const D_DOT> points);

  Painter painter_;
  D_RECT device_;
  D_DOT window_origin_;
  D_DOT symbol_scale_{1, 1};
  double display_scale_ = 1;
  double resolution_ = kScreenPixelsPerMillimetre;
  uint16_t flags_ = kDrawSymbols;
  int16_t show_axis_points_ = 0;
  std::vector<D_DOT> window_points_;
  std::unique_ptr<PointStamps> stamps_;
};

}  // namespace lumbra
