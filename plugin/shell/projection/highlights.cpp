/*
 * Draws the projection tool's control points and reset range over the map, and asks the view to
 * redraw such additions. The two point marks are painted once into small images, which the other
 * drawing code and the dialog's legend share.
 */
#include "plugin/shell/projection/highlights.h"

#include "platform/display/display.h"
#include "platform/display/raster/painter.h"
#include "platform/framework/map_view.h"
#include "plugin/shell/projection/projection_editor.h"
#include "suite/shell/shell_calls.h"

namespace lumbra {
namespace {

// An odd side puts the centre, 7.5, in the middle of a pixel, so a mark is symmetrical about its
// point.
constexpr int kMarkSide = 15;
constexpr double kMarkRadius = kMarkSide / 2.0;

Image MarkOf(Color color, bool is_ring) {
  constexpr D_DOT kCentre{kMarkRadius, kMarkRadius};

  Image mark(kMarkSide, kMarkSide);
  Painter painter(mark);
  painter.SetAntialiased(true);
  if (is_ring) {
    // The white stroke covers radii 3.5 to 7.5 and the coloured one 4.5 to 6.5, which leaves a
    // white rim of one pixel on both sides and just fits the image.
    painter.DrawCircle(kCentre, 5.5, {kWhite, 4});
    painter.DrawCircle(kCentre, 5.5, {color, 2});
  } else {
    painter.FillCircle(kCentre, 4.5, kWhite);
    painter.FillCircle(kCentre, 3.5, color);
  }
  return mark;
}

void DrawMark(Painter& painter, const Image& mark, D_DOT centre) {
  painter.DrawImage(mark, D_RECT::Around(centre, kMarkRadius));
}

}  // namespace

const Image& ServicePointMark() {
  static const Image mark = MarkOf({160, 0, 160}, /*is_ring=*/false);
  return mark;
}

const Image& VectorPointMark() {
  static const Image mark = MarkOf({0, 128, 0}, /*is_ring=*/true);
  return mark;
}

void ShowControlPoints(const ProjectionEditor& projection, IDisplay& display) {
  if (!projection.form().projected) return;

  const Ref<ITransformation> view = display.GetTransformation();
  Painter& painter = display.GetPainter();
  for (const ControlPoint& point : projection.form().points) {
    D_DOT projected = point.degrees;
    LbToXy(projection.server(), point.degrees, &projected);

    const D_DOT ends[] = {view->LpToWp(projected), view->LpToWp(point.map)};
    painter.DrawPolyline(ends, {kWhite, 3});
    // The thin grey line over the wide white one keeps a white edge, so it can be seen on dark and
    // light maps.
    painter.DrawPolyline(ends, {{127, 127, 127}, 1});
    DrawMark(painter, VectorPointMark(), ends[1]);
    // Drawn after the lines to cover their ends. Where both halves coincide, the disc of radius
    // 4.5 fits inside the ring's coloured band, so both marks stay visible.
    DrawMark(painter, ServicePointMark(), ends[0]);
  }
}

void ShowRestoreBox(const ProjectionEditor& projection, IDisplay& display) {
  const std::optional<D_RECT> box = projection.RestoreBox();
  if (!box) return;

  const D_RECT in_window = WindowRectOf(display, *box);
  display.GetPainter().FillRect(in_window, {95, 95, 95, 63});
  display.GetPainter().DrawRect(in_window, {{95, 95, 95}, 1});
}

void RedrawHighlights() {
  if (Ref<IMapView> view; CLGetGlobalIMapView(&view)) view->Update(kUpdateAllButMap);
}

}  // namespace lumbra
