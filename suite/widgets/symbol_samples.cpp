// The samples of "symbol_editors.h", drawn by the driver that draws the map.

#include <QPainter>
#include <cmath>

#include "platform/display/driver/kernel_driver.h"
#include "suite/widgets/qt_types.h"
#include "suite/widgets/symbol_editors.h"

namespace lumbra {
namespace {

/// Has `draw` fill an area, in driver coordinates, that then goes onto the rectangle. `depth` is how high the record
/// would be drawn, in its own units.
template <class Draw>
void DrawSample(QPainter& painter, const QRect& rect, double depth, Draw draw) {
  if (rect.isEmpty()) return;

  Image image(rect.width(), rect.height());
  KernelDriver driver(image);
  driver.SetQualityMode(kAntialiasedQuality);
  const double room = std::max(std::min(rect.width(), rect.height()) - 2, 1);
  driver.SetDisplayScale(depth > room ? room / depth : 1);

  draw(driver,
       D_RECT{kDriverOffset.x, kDriverOffset.y, kDriverOffset.x + rect.width(), kDriverOffset.y + rect.height()});
  painter.drawImage(rect.topLeft(), ViewOf(image));
}

}  // namespace

void _uiDrawSymbol(QPainter& painter, const QRect& rect, const PNTSYMBOL_INFOstruct& symbol) {
  DrawSample(painter, rect, std::max(symbol.width, symbol.height),
             [&](KernelDriver& driver, const D_RECT& area) { driver.DrawPoint(area.Centre(), symbol); });
}

void _uiDrawSymbol(QPainter& painter, const QRect& rect, const LINSTYLE_INFOstruct& style) {
  DrawSample(painter, rect, style.outpenw0, [&](KernelDriver& driver, const D_RECT& area) {
    const double middle = std::floor(area.Centre().y);  // On a row of pixels, so that a thin line is sharp.
    const D_DOT ends[] = {{area.xmin, middle}, {area.xmax, middle}};
    driver.DrawPolyline(ends, style);
  });
}

void _uiDrawSymbol(QPainter& painter, const QRect& rect, const PATTERN_INFOstruct& fill) {
  constexpr int kRepeatsShown = 2;
  DrawSample(painter, rect, kRepeatsShown * fill.pathei, [&](KernelDriver& driver, const D_RECT& area) {
    const D_DOT ring[] = {{area.xmin, area.ymin},
                          {area.xmax, area.ymin},
                          {area.xmax, area.ymax},
                          {area.xmin, area.ymax},
                          {area.xmin, area.ymin}};
    const int32_t ring_sizes[] = {std::size(ring)};
    driver.DrawPolygon(ring, ring_sizes, fill);
  });
}

}  // namespace lumbra
