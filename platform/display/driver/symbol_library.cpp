/*
 * Lists the built-in symbols with their display names, one table for each kind, and works out the
 * area that a point symbol record covers. The tables are static, so the returned spans stay valid
 * for the whole run.
 */
#include "platform/display/driver/symbol_library.h"

#include "platform/display/raster/placement.h"

namespace lumbra {

std::span<const SymbolName> PointSymbolNames() {
  static constexpr SymbolName kNames[] = {
      {kDotSymbol, "圆点"},   {kRingSymbol, "圆圈"},  {kSquareSymbol, "方块"},    {kTriangleSymbol, "三角"},
      {kCrossSymbol, "十字"}, {kValveSymbol, "阀门"}, {kHydrantSymbol, "消火栓"}, {kManholeSymbol, "检查井"},
      {kMeterSymbol, "水表"}, {kPumpSymbol, "泵站"},  {kArrowSymbol, "箭头"}};
  return kNames;
}

std::span<const SymbolName> LineStyleNames() {
  static constexpr SymbolName kNames[] = {{kSolidLine, "实线"},     {kDashedLine, "虚线"},  {kDottedLine, "点线"},
                                          {kDashDotLine, "点划线"}, {kCasedLine, "镶边线"}, {kArrowLine, "流向线"}};
  return kNames;
}

std::span<const SymbolName> RegionPatternNames() {
  static constexpr SymbolName kNames[] = {{kSolidFill, "纯色"}, {kHorizontalHatch, "横线"},   {kDiagonalHatch, "斜线"},
                                          {kGridHatch, "方格"}, {kDiagonalGridHatch, "斜格"}, {kDashedHatch, "短线"}};
  return kNames;
}

// Takes the sizes without their sign, so a negative width cannot turn the box inside out, and then
// bounds the turned box. A 4 by 2 symbol after a quarter turn covers 2 by 4.
D_RECT GetSubgrRange(D_DOT point, const PNTSYMBOL_INFOstruct& symbol) {
  const double half_width = std::abs(symbol.width) / 2;
  const double half_height = std::abs(symbol.height) / 2;
  return Placement(point, symbol.angle).Bounds({-half_width, -half_height, half_width, half_height});
}

}  // namespace lumbra
