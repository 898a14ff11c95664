#include "plugin/shell/map_wheeler.h"

#include <QPainter>
#include <QWheelEvent>
#include <cmath>

#include "common/data/host/host_calls.h"
#include "lumbra/document/edit_layers.h"
#include "platform/display/display.h"
#include "platform/display/driver/color_library.h"
#include "suite/shell/host/plug_in_interfaces.h"
#include "suite/widgets/qt_types.h"

namespace lumbra {
namespace {

constexpr double kZoomPerNotch = 1.15;
constexpr int kNotch = 120;
constexpr std::chrono::milliseconds kPause(500);

}  // namespace

CQelMapWheeler::CQelMapWheeler() : pause_([this] { ApplyZoom(); }) {}

bool CQelMapWheeler::Install(IMapView* view) {
  Ref<IMapView> chosen = view;
  if (!chosen) getActiveView(&chosen);
  const auto window = chosen.As<IMapWindow>();
  if (view_ || !window || !window->GetWindow()) return false;

  view_ = window;
  view_->GetWindow()->installEventFilter(this);
  return true;
}

void CQelMapWheeler::Uninstall() {
  if (!view_) return;
  EndGesture();
  view_->ShowPreview({});
  if (QWidget* const window = view_->GetWindow()) window->removeEventFilter(this);
  view_ = nullptr;
}

bool CQelMapWheeler::eventFilter(QObject*, QEvent* event) {
  if (event->type() != QEvent::Wheel) return false;
  // Only the vertical wheel zooms; a horizontal or tilted one is the view's.
  const auto& wheel = *static_cast<QWheelEvent*>(event);
  if (wheel.angleDelta().y() == 0) return false;

  // The middle button held swallows the wheel; any other button lets it zoom.
  if (!gesture_ && wheel.buttons().testFlag(Qt::MiddleButton)) return true;
  if (!gesture_) gesture_ = {view_->GetParameters(), view_->GetWindow()->grab().toImage()};

  Step(wheel.angleDelta().y(), wheel.position());
  pause_.Start(kPause);
  return true;
}

void CQelMapWheeler::Step(int wheel_delta, QPointF cursor) {
  ViewParameters& view = gesture_->view;
  const D_DOT device{cursor.x(), view_->GetWindow()->height() - cursor.y()};
  const D_DOT under_cursor{device.x / view.scale_x + view.origin_x, device.y / view.scale_y + view.origin_y};

  const double factor = std::pow(kZoomPerNotch, wheel_delta / kNotch);
  view.scale_x *= factor;
  view.scale_y *= factor;
  view.origin_x = under_cursor.x - device.x / view.scale_x;
  view.origin_y = under_cursor.y - device.y / view.scale_y;

  view_->ShowPreview(Preview());
  ShowScale();
  AmpSendMessage(kZoomPreviewedMessage);
}

QImage CQelMapWheeler::Preview() const {
  const ViewParameters& next = gesture_->view;
  const ViewParameters shown = view_->GetParameters();
  const QSizeF size = gesture_->snapshot.deviceIndependentSize();
  const QRectF place(
      (shown.origin_x - next.origin_x) * next.scale_x,
      ((size.height() / next.scale_y + next.origin_y) - (size.height() / shown.scale_y + shown.origin_y)) *
          next.scale_y,
      size.width() * next.scale_x / shown.scale_x, size.height() * next.scale_y / shown.scale_y);

  Ref<IDisplay> display;
  view_->get_Display(&display);
  QImage preview = gesture_->snapshot;
  preview.fill(ToQt(Color::From(GetCOLORREFByColorNo(display->GetBackgroundColor(), kWhite.ToCOLORREF()))));

  QPainter painter(&preview);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(place, gesture_->snapshot);
  painter.end();
  return preview;
}

void CQelMapWheeler::ShowScale() {
  QWidget* const window = view_->GetWindow();
  QPointer<QLabel>& tip = gesture_->scale_tip;
  if (!tip) {
    tip = MakeChild<QLabel>(window);
    tip->setAttribute(Qt::WA_TransparentForMouseEvents);
    tip->setStyleSheet("background: #303840; color: white; padding: 4px 10px; border-radius: 4px");
  }

  tip->setText(QString::number(gesture_->view.scale_x, 'f', 4));
  tip->adjustSize();
  tip->move((window->width() - tip->width()) / 2, window->height() - window->height() / 10);
  tip->show();
}

void CQelMapWheeler::ApplyZoom() {
  const ViewParameters zoomed = gesture_->view;
  EndGesture();
  AmpSendMessage(kZoomAppliedMessage);
  view_->SetParameters(zoomed);
}

void CQelMapWheeler::EndGesture() {
  pause_.Stop();
  if (gesture_) std::unique_ptr<QLabel>(gesture_->scale_tip).reset();
  gesture_.reset();
}

}  // namespace lumbra
