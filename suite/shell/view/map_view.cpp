/*
 * Shows the map in a window, keeping the slow drawing apart from the painting. A change marks the
 * picture stale and starts a timer; DrawMap then draws into the map sheet, and paintEvent merely
 * places finished pictures, stretched from the view they were drawn for to the present one. The
 * field parameters_ is what the window should show, and drawn_for_ is what the map sheet was drawn
 * for. User input is let in during a drawing and may call back into the view, so drawing_ keeps
 * drawings from nesting and stale_ tells a running one to stop.
 */
#include "suite/shell/view/map_view.h"

#include <QPainter>
#include <QResizeEvent>
#include <QToolTip>
#include <cmath>

#include "lumbra/document/interfaces/group_layer.h"
#include "lumbra/document/interfaces/image_layer.h"
#include "lumbra/document/map/map_interfaces.h"
#include "platform/display/driver/kernel_driver.h"
#include "platform/framework/messages.h"
#include "platform/framework/user_break.h"
#include "suite/project/project_library.h"
#include "suite/shell/shell_calls.h"
#include "suite/shell/shell_messages.h"
#include "suite/shell/view/image_zoom.h"
#include "suite/shell/view/input_deferral.h"
#include "suite/shell/view/map_surrounds.h"
#include "suite/shell/view/map_tips.h"
#include "suite/shell/view/map_view_facade.h"
#include "suite/widgets/qt_types.h"

namespace lumbra {
namespace {

using namespace std::chrono_literals;

/// After an interrupted drawing, and while the window is being resized, the user gets this long to go on.
constexpr auto kPause = 250ms;
constexpr auto kFlashPhase = 220ms;
// Counted down from 7, the shape is painted while the count is odd: at 7, 5, 3 and 1, so it shows
// at once and is hidden when the flash ends.
constexpr int kFlashPhases = 7;

/// A tip shows once the mouse has rested this long.
constexpr auto kTipDelay = 600ms;
constexpr auto kSelectionFlash = 500ms;

constexpr double kSmallestScale = 1e-9;
constexpr double kLargestScale = 1e12;

bool IsUsable(const ViewParameters& view) {
  const auto in_range = [](double scale) { return scale >= kSmallestScale && scale <= kLargestScale; };
  // The sum is finite only if both origins are, since infinities of opposite sign add up to NaN. A
  // NaN scale fails both comparisons.
  return std::isfinite(view.origin_x + view.origin_y) && in_range(view.scale_x) && in_range(view.scale_y);
}

}  // namespace

void MapView::Sheet::Fit(QSize size, const ViewParameters& parameters) {
  if (!display || size != QSize(image.width(), image.height())) {
    // Let go before the image it draws on is replaced.
    display = nullptr;
    image = Image(size.width(), size.height());
    display = CreateDisplay(image);
    display.As<IDisplayDriverAccess>()->GetDriver()->SetQualityMode(kAntialiasedQuality);
  }
  display->GetTransformation()->SetParameters(parameters);
}

MapView::MapView(QWidget* parent) : QWidget(parent), facade_(CreateMapViewFacade(*this)) {
  // Qt clears no background with this attribute, so paintEvent has to cover the whole window
  // itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::OpenHandCursor);
  setMinimumSize(200, 150);

  draw_timer_.setSingleShot(true);
  connect(&draw_timer_, &QTimer::timeout, this, &MapView::DrawMap);
  tip_timer_.setSingleShot(true);
  tip_timer_.setInterval(kTipDelay);
  connect(&tip_timer_, &QTimer::timeout, this, &MapView::ShowTip);
  connect(&flash_timer_, &QTimer::timeout, this, [this] {
    if (--flash_phases_left_ <= 0) Flash(nullptr);
    update();
  });
}

MapView::~MapView() = default;

void MapView::SetParameters(const ViewParameters& parameters) {
  // A preview holds up DrawMap, so it has to end before the drawing is asked for. Unusable
  // parameters leave the view where it was, but the redraw and the announcements still follow.
  preview_ = {};
  if (IsUsable(parameters)) parameters_ = parameters;
  Invalidate();

  emit ViewChanged();
  MGR_API_SendMessage(kViewChangedMessage);
  MGR_API_SendMessage(kViewSettledMessage);
}

D_DOT MapView::ToMap(QPointF point) const {
  // Window y runs down and map y up. With a height of 400, origin_y 100 and scale_y 2, the top
  // edge (y 0) is 100 + 400 / 2 = 300 and the bottom edge is 100.
  return {parameters_.origin_x + point.x() / parameters_.scale_x,
          parameters_.origin_y + (height() - point.y()) / parameters_.scale_y};
}

D_RECT MapView::Extent() const {
  const D_DOT far_corner = ToMap(QPointF(width(), 0));
  return {parameters_.origin_x, parameters_.origin_y, far_corner.x, far_corner.y};
}

void MapView::GoTo(const D_RECT& rect) {
  if (!rect.IsValid()) return;
  const double fitting = std::min(width() / rect.Width(), height() / rect.Height());
  // Not finite for a rectangle with neither width nor height; the scale then stays and the view is
  // just centred on it.
  const double scale =
      std::isfinite(fitting) ? std::clamp(fitting, kSmallestScale, kLargestScale) : parameters_.scale_x;
  const D_DOT centre = rect.Centre();
  const ViewParameters fitted{centre.x - width() / scale / 2, centre.y - height() / scale / 2, scale, scale,
                              parameters_.extra};
  SetParameters(drawing_
                    ? fitted
                    : AdjustedForImageLayers(fitted, rect, /*by_mouse_wheel=*/false, *Display()->GetTransformation()));
}

void MapView::ShowAll() {
  if (D_RECT range; CXGetRange(CLGetGlobalQelData(), &range))
    GoTo(range.Grown(std::max(range.Width(), range.Height()) / 50));
}

void MapView::Zoom(double factor) {
  const D_RECT now = Extent();
  const D_DOT centre = now.Centre();
  const D_DOT half{now.Width() / factor / 2, now.Height() / factor / 2};
  GoTo({centre.x - half.x, centre.y - half.y, centre.x + half.x, centre.y + half.y});
}

void MapView::resizeEvent(QResizeEvent* event) {
  // The centre stays where it is.
  const QSize growth = event->oldSize().isValid() ? event->size() - event->oldSize() : QSize(0, 0);
  ViewParameters view = parameters_;
  // The origin is the lower left corner, so half the growth goes to each side: 100 pixels wider at
  // scale 2 moves it 25 map units to the left.
  view.origin_x -= growth.width() / view.scale_x / 2;
  view.origin_y -= growth.height() / view.scale_y / 2;
  SetParameters(view);
  // Replaces the immediate start made by SetParameters, so that dragging an edge does not draw at
  // each step.
  if (event->oldSize().isValid()) draw_timer_.start(kPause);
}

void MapView::Invalidate() {
  stale_ = true;
  draw_timer_.start(0);
  update();
}

void MapView::FollowDisplay() {
  if (drawing_ || !overlay_.display) return;
  const ViewParameters shown = overlay_.display->GetTransformation()->GetParameters();
  const bool moved = shown.origin_x != parameters_.origin_x || shown.origin_y != parameters_.origin_y ||
                     shown.scale_x != parameters_.scale_x || shown.scale_y != parameters_.scale_y;
  if (moved) SetParameters(shown);
}

void MapView::SetRedraw(bool on) {
  redraw_on_ = on;
  if (stale_) draw_timer_.start(0);
}

void MapView::ShowPreview(const QImage& picture) {
  preview_ = picture;
  if (stale_) draw_timer_.start(0);
  update();
}

Ref<IDisplay> MapView::Display() {
  if (!drawing_) overlay_.Fit(size(), parameters_);
  return drawing_ ? map_.display : overlay_.display;
}

void MapView::DrawMap() {
  if (!stale_ || !redraw_on_ || drawing_ || drag_ || !preview_.isNull()) return;

  // Cleared before the drawing, so that a change made meanwhile sets it again and is noticed
  // below. The early return above leaves it set, for SetRedraw, ShowPreview or the next start of
  // the timer to act on.
  stale_ = false;
  if (last_whole_.isNull() && map_.display) {
    // A deep copy, as the sheet is erased next. It is taken once and survives further interrupted
    // drawings, so the window keeps showing the last whole picture.
    last_whole_ = ViewOf(map_.image).copy();
    last_whole_for_ = drawn_for_;
  }
  drawn_for_ = parameters_;
  map_.Fit(size(), parameters_);
  map_.display->Erase();
  if (Ref<IMap> map; CXGetMap(CLGetGlobalQelData(), &map)) {
    DrawLayersAndLabels(*map);
    if (!stale_) DrawSurrounds(*map, *map_.display);
  }
  if (!stale_) Selector().Highlight(*map_.display);
  // The new picture is whole, or what Esc left of it is what the user chose to see.
  if (!stale_) last_whole_ = {};

  UpdateOverlay();
  emit MapDrawn();
}

void MapView::DrawLayersAndLabels(IMap& map) {
  InputDeferral input;
  bool said_drawing = false;
  const auto wants_to_stop = [&] {
    if (input.IsDue() && !input.interrupted()) {
      said_drawing = true;
      emit StatusChanged(tr("正在绘制… 按 Esc 停止"));
      update();
      input.Poll();
    }
    return input.interrupted() || stale_;
  };
  const ScopedUserBreakPoll poll(wants_to_stop);

  drawing_ = true;
  map_.display->SetBreakPoll(wants_to_stop);
  if (map.Draw(map_.display.get()) != kMapDrawCancelled) map.DynamicDraw(map_.display.get());
  // The poll refers to locals of this method, so the display must not keep it.
  map_.display->SetBreakPoll({});
  drawing_ = false;

  // A short drawing leaves what the status bar said before it.
  if (input.escaped()) {
    emit StatusChanged(tr("绘制已停止, 按 F5 重绘"));
  } else if (said_drawing) {
    emit StatusChanged(QString());
  }
  // After Esc the partial picture counts as done. Any other interruption makes it stale, and the
  // drawing starts over after a pause.
  if (input.interrupted() && !input.escaped()) stale_ = true;
  if (stale_) draw_timer_.start(kPause);
}

void MapView::UpdateOverlay() {
  if (tool_ && !drawing_) {
    const Ref<IDisplay> display = Display();
    overlay_.image.Fill(kTransparent);
    // The extra reference keeps the tool alive if it ends itself while drawing.
    Ref(tool_)->OnDraw(display.get());
  }
  update();
}

void MapView::Flash(const CGeomBase* shape) {
  flash_.Clear();
  flash_timer_.stop();
  if (shape) {
    shape->AppendTo(flash_);
    flash_phases_left_ = kFlashPhases;
    flash_timer_.start(kFlashPhase);
  }
  update();
}

MapSelector MapView::Selector() const {
  Ref<IMap> map;
  CXGetMap(CLGetGlobalQelData(), &map);
  return MapSelector(map.get());
}

void MapView::ChangeSelection(const std::function<void(MapSelector&)>& change) {
  MapSelector selector = Selector();
  const bool erases = PictureIsCurrent() && selector.LayerCount() > 0;
  // Erasing needs the old selection, so it comes before the change.
  if (erases) selector.Erase(*map_.display);
  change(selector);
  if (PictureIsCurrent()) selector.Highlight(*map_.display);
  update();
  // Erasing paints the background under what was selected, and so takes away a part of the layers below it.
  if (erases) Invalidate();
  emit SelectionChanged();
}

void MapView::FlashSelection() {
  if (!PictureIsCurrent()) {
    connect(this, &MapView::MapDrawn, this, &MapView::FlashSelection, Qt::SingleShotConnection);
    return;
  }
  Selector().Flash(*map_.display);
  update();
  QTimer::singleShot(kSelectionFlash, this, [this] {
    // If the picture is out of date by now, DrawMap will draw the highlight itself.
    if (!PictureIsCurrent()) return;
    Selector().Highlight(*map_.display);
    update();
  });
}

void MapView::ShowTip() {
  Ref<IMap> map;
  if (!underMouse() || drag_ || !PictureIsCurrent() || !CXGetMap(CLGetGlobalQelData(), &map)) return;
  const D_DOT point = ToMap(resting_at_);
  // Pixels become map units: 4 pixels at scale 2 are 2 units.
  const std::string tip = TipAt(*map, *map_.display, point, kPickPixels / parameters_.scale_x);
  if (!tip.empty()) QToolTip::showText(mapToGlobal(resting_at_.toPoint()), ToQt(tip), this);
}

QRectF MapView::PictureRect(const ViewParameters& drawn_for, QSize size) const {
  const QSizeF stretched(size.width() * parameters_.scale_x / drawn_for.scale_x,
                         size.height() * parameters_.scale_y / drawn_for.scale_y);
  // A picture drawn at scale 1 from origin_x 0, seen at scale 2 from origin_x 10, is twice as wide
  // and starts at (0 - 10) * 2 = -20.
  const double left = (drawn_for.origin_x - parameters_.origin_x) * parameters_.scale_x;
  const double bottom = height() - (drawn_for.origin_y - parameters_.origin_y) * parameters_.scale_y;
  return {QPointF(left, bottom - stretched.height()), stretched};
}

void MapView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!preview_.isNull()) return painter.drawImage(rect(), preview_);

  painter.fillRect(rect(), Qt::white);
  if (drag_ && drag_->pans) painter.translate(drag_->to - drag_->from);
  const bool whole = last_whole_.isNull();
  const QImage picture = whole ? ViewOf(map_.image) : last_whole_;
  const QRectF where = PictureRect(whole ? drawn_for_ : last_whole_for_, picture.size());
  if (where.width() < 100.0 * width()) painter.drawImage(where, picture);
  // The tool's sheet is not stretched, so it is hidden until it is drawn for the present view.
  if (tool_ && !stale_) painter.drawImage(0, 0, ViewOf(overlay_.image));
  if (flash_phases_left_ % 2 == 1) PaintFlash(painter);

  if (drag_ && !drag_->pans) {
    painter.setPen(QPen(palette().highlight(), 1, Qt::DashLine));
    painter.drawRect(QRectF(drag_->from, drag_->to));
  }
}

void MapView::PaintFlash(QPainter& painter) const {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(255, 140, 0), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  flash_.ForEachRun([&](std::span<const D_DOT> run) {
    QPolygonF line;
    for (const D_DOT point : run) {
      line << QPointF((point.x - parameters_.origin_x) * parameters_.scale_x,
                      height() - (point.y - parameters_.origin_y) * parameters_.scale_y);
    }
    // A run of a single point would give no line, so it becomes a circle of 10 pixels radius.
    line.size() == 1 ? painter.drawEllipse(line.front(), 10, 10) : painter.drawPolyline(line);
  });
}

}  // namespace lumbra
