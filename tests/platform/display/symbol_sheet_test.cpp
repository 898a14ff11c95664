/*
 * Draws each listed point symbol, line style and region pattern and a handful of text styles in a
 * cell of its own, and demands that within one quality no cell is blank or equal to another. The
 * cells are functions that take a driver, so one list serves both the smoothed and the plain
 * round. The cells are also gathered, with their names, into one large picture.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "platform/display/driver/kernel_driver.h"
#include "platform/display/driver/symbol_library.h"
#include "platform/display/raster/png.h"
#include "tests/support/canvas.h"

namespace lumbra {
namespace {

constexpr int kCellWidth = 100;
constexpr int kCellHeight = 80;
constexpr int32_t kBlueNo = 5;

struct Cell {
  std::string_view name;
  std::function<void(KernelDriver&)> draw;
};

std::vector<std::vector<Cell>> Rows() {
  std::vector<std::vector<Cell>> rows(4);
  for (const SymbolName& symbol : PointSymbolNames()) {
    // The id is copied into the function because it runs long after the loop variable is gone.
    rows[0].push_back(
        {symbol.name, [id = symbol.id](KernelDriver& driver) {
           driver.DrawPoint({28, 50}, {.symID = id, .height = 44, .width = 44, .outclr0 = kBlueNo});
           driver.DrawPoint({66, 62}, {.symID = id, .height = 18, .width = 18, .outclr0 = 6});
           driver.DrawPoint({66, 36}, {.symID = id, .height = 13, .width = 13, .angle = 30, .outclr0 = 7});
           driver.DrawPoint({86, 50}, {.symID = id, .height = 8, .width = 8});
         }});
  }
  for (const SymbolName& style : LineStyleNames()) {
    rows[1].push_back({style.name, [id = style.id](KernelDriver& driver) {
                         const D_DOT wide[] = {{5, 48}, {45, 68}, {90, 52}};
                         const D_DOT thin[] = {{5, 26}, {45, 44}, {90, 28}};
                         driver.DrawPolyline(wide, {.linstyID = id, .outpenw0 = 3, .outclr0 = 10, .outclr1 = 2});
                         driver.DrawPolyline(thin, {.linstyID = id, .outclr0 = kBlueNo, .xscale = 14});
                       }});
  }
  for (const SymbolName& pattern : RegionPatternNames()) {
    rows[2].push_back({pattern.name, [id = pattern.id](KernelDriver& driver) {
                         const D_DOT rings[] = {{6, 24}, {90, 28}, {84, 74}, {14, 70}, {40, 40}, {60, 40}, {50, 58}};
                         // The first four points form the outer ring and the next three a triangle
                         // inside it, so patterns are tried on a region of two rings.
                         const int32_t sizes[] = {4, 3};
                         driver.DrawPolygon(rings, sizes, {.patID = id, .fillclr = 14, .pathei = 7, .patclr = kBlueNo});
                       }});
  }

  const auto text = [](D_DOT at, ANN_STR_INFO style) {
    // Place and style are captured by value, since the returned function outlives this call.
    return [=](KernelDriver& driver) { driver.DrawText(at, style.vertical ? "给水管" : "给水管DN300", style); };
  };
  rows[3] = {{"文字", text({2, 40}, {.height = 14})},
             {"小字", text({2, 40}, {.height = 10})},
             {"旋转", text({12, 22}, {.height = 13, .angle = 30, .color = 6})},
             {"窄体", text({2, 36}, {.height = 22, .width = 12, .space = 2})},
             {"竖排", text({40, 58}, {.height = 16, .vertical = 1})},
             {"晕圈", text({4, 40}, {.height = 13, .color = 9, .backexp = 2, .backclr = kBlueNo})}};
  return rows;
}

TEST(SymbolSheet, EverySymbolStyleAndTextHasALookOfItsOwnInBothQualities) {
  const std::vector<std::vector<Cell>> rows = Rows();
  // Four rows in two qualities make 8 * 80 = 640 pixels of height. The width follows the row of
  // point symbols, so that row has to be the longest for the others to fit.
  Image sheet(kCellWidth * rows[0].size(), 2 * kCellHeight * rows.size(), kWhite);
  Painter sheet_painter(sheet);

  int top = 0;
  for (const int quality : {kAntialiasedQuality, kDefaultQuality}) {
    // Starting with the picture of a blank cell makes a symbol that draws nothing count as a
    // duplicate. The set is new for each quality, so a symbol may look the same in both.
    std::set<std::string> looks{EncodePng(Image(kCellWidth, kCellHeight, kWhite))};
    for (const std::vector<Cell>& row : rows) {
      int left = 0;
      for (const Cell& cell : row) {
        Image image(kCellWidth, kCellHeight, kWhite);
        KernelDriver driver(image);
        driver.SetQualityMode(quality);
        cell.draw(driver);
        // This has to come before the caption is drawn: the names differ and would make equal
        // symbols pass as different.
        EXPECT_TRUE(looks.insert(EncodePng(image)).second) << cell.name;

        driver.painter().DrawText({kCellWidth / 2, kCellHeight - 10}, cell.name, {.anchor = TextAnchor::kCenter});
        sheet_painter.DrawImage(image, POINT{left, top});
        left += kCellWidth;
      }
      top += kCellHeight;
    }
  }
  KeepPicture(sheet, "symbol_sheet");
}

}  // namespace
}  // namespace lumbra
