#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/geometry/rect.h"
#include "platform/geometry/symbols.h"

// The built-in symbols, by the numbers that symbol records store. An unknown number draws as the first of its kind.

namespace lumbra {

/// `symID`. A symbol fills `width` by `height` around its point and turns by `angle`. Colour 0 is its body and colour 1
/// its detail (white when 0); pen 0 is the width of its strokes (in proportion when 0). A symbol without a size is a
/// small one at every scale.
enum PointSymbolId : int32_t {
  kDotSymbol = 1,
  kRingSymbol,
  kSquareSymbol,
  kTriangleSymbol,
  kCrossSymbol,
  kValveSymbol,
  kHydrantSymbol,
  kManholeSymbol,
  kMeterSymbol,
  kPumpSymbol,
  kArrowSymbol,
};

/// `linstyID`. Pen 0 and colour 0 draw the line; `xscale` is the length of one repeat and `yscale` the size of arrows.
enum LineStyleId : int32_t {
  kSolidLine = 1,
  kDashedLine,
  kDottedLine,
  kDashDotLine,
  /// Edged on both sides by pen 1 in colour 1.
  kCasedLine,
  /// With arrows in the direction of the line.
  kArrowLine,
};

/// `patID`, drawn over `fillclr` (no fill when 0) in `patclr` with pen `outpenw`, `pathei` apart and turned by `ang`.
/// `ovprnt` is the transparency of the fill in percent.
enum RegionPatternId : int32_t {
  kSolidFill = 0,
  kHorizontalHatch,
  kDiagonalHatch,
  kGridHatch,
  kDiagonalGridHatch,
  kDashedHatch,
};

/// A symbol as a chooser lists it.
struct SymbolName {
  int32_t id;
  std::string_view name;
};

std::span<const SymbolName> PointSymbolNames();
std::span<const SymbolName> LineStyleNames();
std::span<const SymbolName> RegionPatternNames();

/// The rectangle that a point symbol covers at `point`, in the units of its record.
D_RECT GetSubgrRange(D_DOT point, const PNTSYMBOL_INFOstruct& symbol);

}  // namespace lumbra
