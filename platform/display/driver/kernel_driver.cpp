/*
 * Turns geometry in driver coordinates and symbol records into strokes, fills, stamps and text on
 * a `Painter`. Each drawing call moves its points to window pixels, turns the record into a pen,
 * look or text style through `UnitSize`, and paints; vertex marks, when on, come last and lie on
 * top. The measuring methods share these conversions with the drawing ones, so a change to one
 * must hold for both. Flags, scales and resolution act on whatever is drawn after they are set.
 */
#include "platform/display/driver/kernel_driver.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/display/driver/color_library.h"
#include "platform/display/driver/point_symbols.h"
#include "platform/display/driver/symbol_library.h"
#include "platform/display/raster/clipping.h"
#include "platform/display/raster/placement.h"
#include "platform/geometry/shapes.h"

namespace lumbra {
namespace {

// In pixels.
constexpr double kSmallMark = 3;
// For a record with neither width nor height. It is not scaled, so such a symbol stays the same
// size at every zoom.
constexpr double kUnsizedSymbol = 5;
constexpr double kVertexMark = 5;
constexpr double kShortestRepeat = 10;
constexpr double kSmallestArrow = 8;
constexpr double kClosestHatch = 4;
constexpr double kSmallestText = 2;

/// In pen widths.
constexpr double kShortestRepeatPerWidth = 5;
constexpr double kArrowPerWidth = 3.5;

constexpr Color kVertexColor{224, 48, 48};
constexpr int16_t kPatternFillMode = 0;

/// Also takes the place of a value that is no number.
double AtLeast(double value, double minimum) { return value > minimum ? value : minimum; }

// Zero, negative, infinite and NaN scales all become 1, so sizes multiplied by a scale neither
// vanish nor spread NaN.
double PositiveOrOne(double scale) { return scale > 0 && std::isfinite(scale) ? scale : 1; }

/// The shares of one repeat that are dash, gap, dash and gap.
std::array<double, 4> DashShares(int32_t style) {
  if (style == kDottedLine) return {0.15, 0.35, 0.15, 0.35};
  if (style == kDashDotLine) return {0.9, 0.25, 0.1, 0.25};
  return {0.62, 0.38, 0.62, 0.38};
}

LineCap CapOf(int8_t head_type) {
  constexpr LineCap kCaps[] = {LineCap::kRound, LineCap::kButt, LineCap::kSquare};
  // A head type outside the table, negative ones included, gets round ends.
  return head_type >= 0 && head_type < std::ssize(kCaps) ? kCaps[head_type] : LineCap::kRound;
}

void DrawArrow(Painter& painter, PointStamps& stamps, const Station& station, double size, Color color) {
  stamps.Draw(painter, station.point,
              {.symbol = kArrowSymbol,
               .width = size,
               .height = size,
               .angle = std::round(DegreesOf(station.direction)),
               .body = color});
}

std::span<const double> HatchAngles(int32_t pattern) {
  // Static, because the returned span points into these arrays after the function has ended.
  static constexpr double kLevel[] = {0, 90};
  static constexpr double kSlanted[] = {45, 135};

  // Gives {45} or {45, 135} for the diagonal patterns, {0, 90} for the grid and {0} for the rest,
  // dashed hatch included.
  const bool slanted = pattern == kDiagonalHatch || pattern == kDiagonalGridHatch;
  const bool crossed = pattern == kGridHatch || pattern == kDiagonalGridHatch;
  return {slanted ? kSlanted : kLevel, crossed ? 2u : 1u};
}

}  // namespace

KernelDriver::KernelDriver(Image& image) : painter_(image), stamps_(std::make_unique<PointStamps>()) {
  SetDeviceRect(BoxOf(painter_.clip()));
}

// Defined here because the header only declares `PointStamps`, and `unique_ptr` needs the full
// type to delete it.
KernelDriver::~KernelDriver() = default;

void KernelDriver::SetDeviceRect(const D_RECT& rect) {
  device_ = rect;
  // `ymax` is the lower edge, as window y runs down. A rectangle of 800 by 600 at 0, 0 gives the
  // origin (2, 600.5), so the driver point (-2, 0.5) lands on the lower left corner (0, 600).
  window_origin_ = {rect.xmin - kDriverOffset.x, rect.ymax + kDriverOffset.y};
  // Replaces any narrower clip that was set on the painter before.
  painter_.SetClip(PixelsOf(rect));
}

void KernelDriver::SetTransparency(int percent) { painter_.SetOpacity(1 - percent / 100.0); }

void KernelDriver::SetSymbolScale(double x, double y) { symbol_scale_ = {PositiveOrOne(x), PositiveOrOne(y)}; }

void KernelDriver::SetDisplayScale(double scale) { display_scale_ = PositiveOrOne(scale); }

void KernelDriver::SetPixelsPerMillimetre(double resolution) { resolution_ = PositiveOrOne(resolution); }

void KernelDriver::SetDisplayFlags(uint16_t flags) { flags_ = flags; }

int16_t KernelDriver::SetShowAxisPoints(int16_t show) { return std::exchange(show_axis_points_, show); }

D_DOT KernelDriver::UnitSize(DisplayFlag fixed) const {
  // With the bit set, a record value of 4 is 4 mm, about 15 pixels at 96 dpi, at any zoom. Without
  // it, at symbol scale 1 and display scale 2, it is 8 pixels.
  if (flags_ & fixed) return {resolution_, resolution_};
  return {symbol_scale_.x * display_scale_, symbol_scale_.y * display_scale_};
}

// The result lies in a buffer that all calls share and that grows but does not shrink, which
// spares an allocation for each line. It holds until the next call for a span of points, so don't
// keep it across one.
std::span<const D_DOT> KernelDriver::ToWindow(std::span<const D_DOT> points) {
  if (window_points_.size() < points.size()) window_points_.resize(points.size());
  std::ranges::transform(points, window_points_.begin(), [this](D_DOT point) { return ToWindow(point); });
  return {window_points_.data(), points.size()};
}

// Expects window pixels, not driver coordinates. The marks keep their size whatever the flags and
// scales.
void KernelDriver::MarkVertices(std::span<const D_DOT> points) {
  const PointLook mark{.symbol = kSquareSymbol, .width = kVertexMark, .height = kVertexMark, .body = kVertexColor};
  for (const D_DOT point : points) stamps_->Draw(painter_, point, mark);
}

PointLook KernelDriver::LookOf(const PNTSYMBOL_INFOstruct& symbol) const {
  const Color body = ColorOf(symbol.outclr0);
  if (!(flags_ & kDrawSymbols))
    return {.symbol = kSquareSymbol, .width = kSmallMark, .height = kSmallMark, .body = body};

  const D_DOT unit = UnitSize(kFixedPointSize);
  const double height = AtLeast(symbol.height, 0) * unit.y;
  const double width = AtLeast(symbol.width, 0) * unit.x;
  // A missing side copies the other: height 4 without a width, at 2 pixels a unit, makes 8 by 8.
  const double fallback = width > 0 || height > 0 ? std::max(width, height) : kUnsizedSymbol;
  return {.symbol = symbol.symID,
          .width = width > 0 ? width : fallback,
          .height = height > 0 ? height : fallback,
          .angle = symbol.angle,
          .pen = AtLeast(symbol.outpenw0, 0) * UnitSize(kFixedPointPen).x,
          .body = body,
          .detail = ColorOf(symbol.outclr1, kWhite)};
}

double KernelDriver::PointSize(const PNTSYMBOL_INFOstruct& symbol) const {
  const PointLook look = LookOf(symbol);
  return std::max(look.width, look.height);
}

double KernelDriver::LineWidth(const LINSTYLE_INFOstruct& style) const {
  // Thin lines stay visible when zoomed out: a pen of 0.2 at 2 pixels a unit would be 0.4 and is
  // drawn 1 wide.
  return flags_ & kDrawSymbols ? AtLeast(style.outpenw0 * UnitSize(kFixedLinePen).x, 1) : 1;
}

// Follows the cases of `DrawStyledLine` and must change with them. A pen of 4 with a casing of 1
// inks 6; a pen of 1 gets no casing there, so none is counted here.
double KernelDriver::InkWidth(const LINSTYLE_INFOstruct& style) const {
  const double pen = LineWidth(style);
  if (!IsStyled(style)) return pen;
  if (style.linstyID == kCasedLine && pen > 1) return pen + 2 * CasingWidth(style);
  return style.linstyID == kArrowLine ? std::max(pen, ArrowSize(style, pen)) : pen;
}

double KernelDriver::CasingWidth(const LINSTYLE_INFOstruct& style) const {
  return AtLeast(style.outpenw1 * UnitSize(kFixedLinePen).x, 1);
}

double KernelDriver::ArrowSize(const LINSTYLE_INFOstruct& style, double pen_width) const {
  // The floor keeps the head wider than its line: a pen of 2 allows arrows from 8 pixels, a pen of
  // 4 from 14.
  return AtLeast(style.yscale * UnitSize(kFixedLineSize).y, std::max(kSmallestArrow, pen_width * kArrowPerWidth));
}

void KernelDriver::DrawPoint(D_DOT point, const PNTSYMBOL_INFOstruct& symbol) {
  stamps_->Draw(painter_, ToWindow(point), LookOf(symbol));
}

bool KernelDriver::IsStyled(const LINSTYLE_INFOstruct& style) const {
  // Without `kDrawSymbols` every line counts as plain, so dashes, casings and arrows all drop out
  // here.
  return style.linstyID > kSolidLine && flags_ & kDrawSymbols;
}

// Join type 0 is round and any other value is mitred. The pen has no dashes yet; `DrawStyledLine`
// adds them.
Pen KernelDriver::PenOf(const LINSTYLE_INFOstruct& style) const {
  return {ColorOf(style.outclr0), LineWidth(style), CapOf(style.headtype),
          style.jointype == 0 ? LineJoin::kRound : LineJoin::kMiter};
}

void KernelDriver::DrawPolyline(std::span<const D_DOT> points, const LINSTYLE_INFOstruct& style) {
  DrawPolylineInWindow(ToWindow(points), style);
}

void KernelDriver::DrawPolylineInWindow(std::span<const D_DOT> points, const LINSTYLE_INFOstruct& style) {
  if (IsStyled(style)) {
    DrawStyledLine(points, style, PenOf(style));
  } else {
    painter_.DrawPolyline(points, PenOf(style));
  }
  if (show_axis_points_) MarkVertices(points);
}

// Many short lines of one plain style are most of a zoomed-out map, so they share one conversion and one pen.
void KernelDriver::DrawPolylines(std::span<const D_DOT> points, std::span<const int32_t> runs,
                                 const LINSTYLE_INFOstruct& style) {
  DrawPolylinesInWindow(ToWindow(points), runs, style);
}

void KernelDriver::DrawPolylinesInWindow(std::span<const D_DOT> points, std::span<const int32_t> runs,
                                         const LINSTYLE_INFOstruct& style) {
  // Dashes, casings, arrows and marks are worked out line by line, so the shared stroke serves
  // only plain lines without marks.
  if (IsStyled(style) || show_axis_points_) {
    return ForEachRun(points, runs, [&](std::span<const D_DOT> run) { DrawPolylineInWindow(run, style); });
  }
  painter_.DrawPolylines(points, runs, PenOf(style));
}

void KernelDriver::DrawStyledLine(std::span<const D_DOT> points, const LINSTYLE_INFOstruct& style, Pen pen) {
  const D_DOT unit = UnitSize(kFixedLineSize);
  // Keeps a small or missing `xscale` from running the pattern together: a pen of 4 repeats after
  // 20 pixels at the least.
  const double repeat = AtLeast(style.xscale * unit.x, std::max(kShortestRepeat, pen.width * kShortestRepeatPerWidth));

  std::array<double, 4> dashes = DashShares(style.linstyID);
  // Rests on the order of the style ids: solid is already ruled out by `IsStyled`, so what remains
  // up to `kDashDotLine` is dashed. At a repeat of 20 a dashed line has 12.4 pixels of ink and 7.6
  // of gap.
  if (style.linstyID <= kDashDotLine) {
    for (double& share : dashes) share *= repeat;
    pen.dashes = dashes;
    // Round or square ends would add half a pen width to both ends of a dash: with a pen of 4, a
    // gap of 7.6 would shrink to 3.6.
    pen.cap = LineCap::kButt;
  } else if (style.linstyID == kCasedLine && pen.width > 1) {
    // Butt ends leave no casing across the line that goes on.
    const double edge = CasingWidth(style);
    // Goes down first and wider, so that the line painted over it leaves an edge showing on both
    // sides.
    painter_.DrawPolyline(points, {ColorOf(style.outclr1), pen.width + 2 * edge, LineCap::kButt, pen.join});
  }
  painter_.DrawPolyline(points, pen);

  if (style.linstyID == kArrowLine) {
    const double size = ArrowSize(style, pen.width);
    // At least three arrow lengths from one arrow to the next, so heads do not crowd even when the
    // record's repeat is short.
    const double gap = std::max(repeat, 3 * size);
    // A dash pattern that yields places instead of ink: an empty dash, half a gap, one pixel that
    // gives position and direction, and half a gap. With a gap of 24 the arrows start at 12, 37
    // and 62 pixels.
    const double stations[] = {0, gap / 2, 1, gap / 2};
    // The box is grown by an arrow's size, so an arrow centred just outside the clip still shows
    // the part that reaches in.
    ForEachVisibleRun(points, BoxOf(painter_.clip()).Grown(size), stations, [&](std::span<const D_DOT> dash) {
      // Skips the empty dash, which has no direction.
      if (LengthOf(dash) > 0) DrawArrow(painter_, *stamps_, StationAt(dash, 0), size, pen.color);
    });
  }
}

void KernelDriver::DrawDirection(std::span<const D_DOT> points, const LINSTYLE_INFOstruct& style) {
  // Uses the longest piece in view instead of the whole line, so the arrow can be seen even when
  // the line's own middle is outside the window.
  const std::vector<D_DOT> run = LongestVisibleRun(ToWindow(points), BoxOf(painter_.clip()));
  const double size = std::max(kSmallestArrow, LineWidth(style) * kArrowPerWidth);
  const double length = LengthOf(run);
  // A piece shorter than the arrow gets none, which also covers a line that is wholly out of view.
  if (length >= size) DrawArrow(painter_, *stamps_, StationAt(run, length / 2), size, ColorOf(style.outclr0));
}

void KernelDriver::DrawPolygon(std::span<const D_DOT> points, std::span<const int32_t> ring_sizes,
                               const PATTERN_INFOstruct& pattern) {
  points = ToWindow(points);

  // Colour number 0 means no fill, so a region can show its hatch alone.
  if (pattern.fillclr != 0) {
    Color fill = ColorOf(pattern.fillclr);
    // `ovprnt` serves as a transparency percentage, held to 0 to 100: 50 gives an alpha of 128,
    // 100 gives 0.
    fill.alpha = 255 - std::clamp<int>(pattern.ovprnt, 0, 100) * 255 / 100;
    painter_.FillPolygon(points, ring_sizes, fill);
  }

  const bool hatched =
      pattern.fillmode == kPatternFillMode && pattern.patID > kSolidFill && pattern.patID <= kDashedHatch;
  if (hatched && flags_ & kDrawSymbols) {
    const D_DOT unit = UnitSize(kFixedRegionSize);
    Pen pen{ColorOf(pattern.patclr), AtLeast(pattern.outpenw * UnitSize(kFixedRegionPen).x, 1)};
    // Leaves at least a pen's width of ground between hatch lines: a pen of 3 is spaced 6 or more
    // apart, and thin pens at least 4.
    const double spacing = AtLeast(pattern.pathei * unit.y, std::max(kClosestHatch, 2 * pen.width));
    // `patwid` covers a dash and its gap together, and each takes half. When it is 0, the least
    // width of 8 gives 4 on and 4 off.
    const double dash = AtLeast(pattern.patwid * unit.x, 2 * kClosestHatch) / 2;
    const double dashes[] = {dash, dash};
    if (pattern.patID == kDashedHatch) pen.dashes = dashes;

    for (const double angle : HatchAngles(pattern.patID)) {
      // The record's angle turns the whole pattern, so the two directions of a grid stay at right
      // angles.
      painter_.HatchPolygon(points, ring_sizes, angle + pattern.ang, spacing, pen);
    }
  }
  if (show_axis_points_) MarkVertices(points);
}

// Sizes have no lower limit here, so very small text is left for `DrawText` to skip. A halo needs
// a `backclr` other than 0 and is then at least 1 pixel wide.
TextStyle KernelDriver::TextStyleOf(const ANN_STR_INFO& style) const {
  const D_DOT unit = UnitSize(kFixedAnnotationSize);
  return {.color = ColorOf(style.color),
          .height = style.height * unit.y,
          .width = style.width * unit.x,
          .spacing = style.space * unit.x,
          .angle = style.angle,
          .vertical = style.vertical != 0,
          .halo_color = ColorOf(style.backclr, kWhite),
          .halo_width = style.backclr != 0 ? AtLeast(style.backexp * unit.x, 1) : 0};
}

void KernelDriver::DrawText(D_DOT position, std::string_view text, const ANN_STR_INFO& style) {
  position = ToWindow(position);

  const TextStyle text_style = TextStyleOf(style);
  // Text less than 2 pixels high is left out, but its position is still marked below when marks
  // are on.
  if (text_style.height >= kSmallestText) painter_.DrawText(position, text, text_style);
  if (show_axis_points_) MarkVertices({&position, 1});
}

}  // namespace lumbra
