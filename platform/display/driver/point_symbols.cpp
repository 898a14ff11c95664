/*
 * Turns the look of a point symbol into pixels. Draw skips points too far outside the clip, paints
 * large symbols straight onto the target, and copies small ones from images kept in stamps_.
 * StampOf fills those images through the same Render that large symbols use, so both paths share
 * one set of shapes, built once in a unit square and scaled, turned and coloured on rendering. The
 * images belong to the PointStamps object and are unlocked, so two threads must not draw with one
 * object at once.
 */
#include "platform/display/driver/point_symbols.h"

#include <algorithm>
#include <bit>
#include <map>

#include "platform/display/driver/symbol_library.h"
#include "platform/display/raster/clipping.h"
#include "platform/display/raster/placement.h"
#include "platform/display/raster/thin_line.h"
#include "platform/geometry/shapes.h"

namespace lumbra {
namespace {

// Farthest distance in pixels from centre to edge for a kept image, which bounds a stamp at 97 by
// 97 pixels.
constexpr int kLargestStampReach = 48;
constexpr int kStampSlotBits = 10;
/// Below this size, details would only blur the symbol's colour.
constexpr double kSmallestDetailedSize = 6;
// Share of the smaller side that a stroke takes when the look has no pen: a 20 by 30 symbol gets
// 1.7 pixels.
constexpr double kPenPerSize = 0.085;

enum class Ink { kBodyFill, kBodyStroke, kDetailFill, kDetailStroke };

/// One shape of a symbol, in the square from -1 to 1, y up.
struct Part {
  Ink ink;
  std::vector<D_DOT> points;
};

using Figure = std::vector<Part>;

std::vector<D_DOT> Circle(double radius, D_DOT center = {}) { return CircleRing(center, radius, 48); }

std::vector<D_DOT> Box(double left, double bottom, double right, double top) {
  return CPolygon(D_RECT{left, bottom, right, top}).xy;
}

// Pushes the four quarters of a small circle apart into the corners. With 0.92 and 0.34 the shift
// is 0.58, so the circle's point (0.34, 0) lands on (0.92, 0.58).
std::vector<D_DOT> RoundedSquare(double half_side, double radius) {
  std::vector<D_DOT> ring = Circle(radius);
  const double shift = half_side - radius;
  for (D_DOT& point : ring) point = {point.x + std::copysign(shift, point.x), point.y + std::copysign(shift, point.y)};
  return ring;
}

std::map<int32_t, Figure> MakeFigures() {
  using enum Ink;
  const Part disc{kBodyFill, Circle(1)};
  const Part face{kDetailFill, Circle(0.92)};
  // The unit square is 2 wide, so a proportional pen is 0.17 here and half of it 0.085. The outer
  // edge of the stroke thus ends at 1, level with the disc, and the stroke hides the edge of the
  // face.
  const Part rim{kBodyStroke, Circle(0.915)};

  return {
      {kDotSymbol, {disc}},
      {kRingSymbol, {face, rim}},
      {kSquareSymbol, {{kBodyFill, Box(-1, -1, 1, 1)}}},
      {kTriangleSymbol, {{kBodyFill, {{0, 1}, {-1, -0.8}, {1, -0.8}}}}},
      {kCrossSymbol, {{kBodyStroke, {{-0.92, 0}, {0.92, 0}}}, {kBodyStroke, {{0, -0.92}, {0, 0.92}}}}},
      {kValveSymbol,
       {face,
        rim,
        {kBodyFill, {{0.08, 0}, {-0.62, 0.46}, {-0.62, -0.46}}},
        {kBodyFill, {{-0.08, 0}, {0.62, 0.46}, {0.62, -0.46}}}}},
      {kHydrantSymbol,
       {disc,
        {kDetailFill, Circle(0.27, {0, 0.36})},
        {kDetailFill, Box(-0.07, 0.55, 0.07, 0.74)},
        {kDetailFill, Box(-0.26, -0.55, 0.26, 0.36)},
        {kDetailFill, Box(-0.52, -0.08, 0.52, 0.18)},
        {kDetailFill, Box(-0.42, -0.66, 0.42, -0.48)},
        {kBodyFill, Circle(0.1, {0, 0.05})}}},
      {kManholeSymbol, {face, rim, {kBodyFill, Circle(0.5)}}},
      {kMeterSymbol,
       {{kBodyFill, RoundedSquare(0.92, 0.34)},
        {kDetailStroke, {{-0.46, -0.46}, {-0.46, 0.46}, {0, -0.16}, {0.46, 0.46}, {0.46, -0.46}}}}},
      {kPumpSymbol, {disc, {kDetailFill, {{0.7, 0}, {-0.4, 0.58}, {-0.4, -0.58}}}}},
      {kArrowSymbol, {{kBodyFill, {{1, 0}, {-1, 0.8}, {-0.5, 0}, {-1, -0.8}}}}},
  };
}

const Figure& FigureOf(const PointLook& look) {
  static const std::map<int32_t, Figure> figures = MakeFigures();

  const auto found = figures.find(look.symbol);
  if (found == figures.end()) return figures.at(kDotSymbol);
  // Figures of a single part, such as the triangle, keep their shape at any size; the others
  // become a dot.
  const bool too_small = found->second.size() > 1 && std::max(look.width, look.height) < kSmallestDetailedSize;
  return too_small ? figures.at(kDotSymbol) : found->second;
}

void Render(Painter& painter, D_DOT center, const PointLook& look) {
  const Placement place(center, look.angle);
  const double pen = look.pen > 0 ? look.pen : std::min(look.width, look.height) * kPenPerSize;

  // Takes each part by value, because its points are overwritten below and the figures are shared
  // by all later calls.
  for (auto [ink, points] : FigureOf(look)) {
    for (D_DOT& point : points) point = place({point.x * look.width / 2, point.y * look.height / 2});

    const Color color = ink == Ink::kBodyFill || ink == Ink::kBodyStroke ? look.body : look.detail;
    if (ink == Ink::kBodyFill || ink == Ink::kDetailFill) {
      painter.FillPolygon(points, {}, color);
    } else {
      painter.DrawPolyline(points, {color, pen});
    }
  }
}

// Pen, detail colour and antialiasing are left out of the hash. Looks that differ just there share
// a slot, which costs a new rendering but no wrong image, since StampOf compares the whole look.
size_t SlotOf(const PointLook& look) {
  constexpr uint64_t kScrambler = 0x9E3779B97F4A7C15;

  uint64_t hash = look.symbol;
  for (const double value : {look.width, look.height, look.angle, 1.0 * look.body.ToCOLORREF()}) {
    hash = (std::rotl(hash, 32) ^ std::bit_cast<uint64_t>(value)) * kScrambler;
  }
  return (std::rotl(hash, 32) ^ hash) * kScrambler >> (64 - kStampSlotBits);
}

}  // namespace

void PointStamps::Draw(Painter& painter, D_DOT point, const PointLook& look) {
  // Half the diagonal covers the symbol at any angle. A 20 by 20 look without a pen reaches 15.14
  // pixels, which gives a stamp of 31 by 31.
  const double reach = std::hypot(look.width, look.height) / 2 + look.pen + 1;
  if (!IsFinite({reach, look.angle}) || !BoxOf(painter.clip()).Grown(reach).Contains(point)) return;
  if (reach > kLargestStampReach) return Render(painter, point, look);

  const int whole_reach = static_cast<int>(reach);
  const Image& stamp = StampOf(look, painter.antialiased(), whole_reach);
  painter.DrawImage(stamp, POINT{PixelOf(point.x) - whole_reach, PixelOf(point.y) - whole_reach});
}

const Image& PointStamps::StampOf(const PointLook& look, bool antialiased, int reach) {
  // Allocates on the first call and changes nothing later, so stamps never move. A returned image
  // stays valid until another look takes its slot.
  stamps_.resize(size_t{1} << kStampSlotBits);
  Stamp& stamp = stamps_[SlotOf(look)];
  if (!stamp.image.empty() && stamp.look == look && stamp.antialiased == antialiased) return stamp.image;

  stamp = {look, antialiased, Image(2 * reach + 1, 2 * reach + 1)};
  Painter painter(stamp.image);
  painter.SetAntialiased(antialiased);
  Render(painter, {reach + 0.5, reach + 0.5}, look);

  // However small a symbol gets, it leaves a pixel.
  if (std::ranges::all_of(stamp.image.pixels(), [](Color pixel) { return pixel.alpha == 0; })) {
    stamp.image.row(reach)[reach] = look.body;
  }
  return stamp.image;
}

}  // namespace lumbra
