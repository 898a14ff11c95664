/*
 * Turns mouse and key events into pans, tool presses and spanned rectangles. A left press goes to
 * the current tool first; if the tool neither returns S_OK nor picks, a pan starts in `drag_`.
 * `PickRect`, called during such a press, waits in a nested event loop while the move, release and
 * Esc handlers work on the same `drag_` and end the wait through `GestureEnded`.
 */
#include <QEventLoop>
#include <QMouseEvent>
#include <QToolTip>

#include "suite/shell/view/map_view.h"
#include "suite/widgets/qt_types.h"

namespace lumbra {

bool MapView::SetTool(const Ref<INetTool_UserBase>& tool, std::string_view argument) {
  // `tool_` is emptied before the old tool is told, so that a `SetTool` from within its callbacks
  // does not end it twice.
  if (const Ref<INetTool_UserBase> ending = std::exchange(tool_, nullptr)) {
    ending->OnRefresh(Display().get());
    ending->OnDeactivate();
  }

  tool_ = tool;
  const bool started = !tool || tool->OnActivate(argument, facade_.As<IToolContext>().get()) == S_OK;
  // `tool_` is already set here, so a tool that refuses to start still gets `OnRefresh` and
  // `OnDeactivate`.
  if (!started) SetTool(nullptr, {});

  setCursor(tool_ ? Qt::CrossCursor : Qt::OpenHandCursor);
  UpdateOverlay();
  return started;
}

D_DOT MapView::PickPoint(QPointF window_point, std::string_view prompt) {
  press_picked_ = true;
  emit StatusChanged(ToQt(prompt));
  return ToMap(window_point);
}

std::optional<D_RECT> MapView::PickRect(QPointF window_point) {
  press_picked_ = true;
  drag_ = {window_point, window_point, /*pans=*/false};

  std::optional<Drag> spanned;
  QEventLoop waiting;
  connect(this, &MapView::GestureEnded, &waiting, [&] {
    // Release emits while `drag_` is still set, Esc only after resetting it, so a cancelled span
    // stays empty. The copy is needed because the release handler clears `drag_` before `exec`
    // returns.
    spanned = drag_;
    waiting.quit();
  });
  waiting.exec();
  if (!spanned || spanned->from.x() == spanned->to.x() || spanned->from.y() == spanned->to.y()) return std::nullopt;

  D_RECT rect = D_RECT::Around(ToMap(spanned->from));
  rect.Include(ToMap(spanned->to));
  return rect;
}

void MapView::mousePressEvent(QMouseEvent* event) {
  if (drag_ || !preview_.isNull() || (event->button() != Qt::LeftButton && event->button() != Qt::MiddleButton)) return;

  const QPointF at = event->position();
  press_picked_ = false;
  // The extra reference keeps the tool alive when it ends itself by calling `SetTool` from
  // `OnMouseDown`.
  if (tool_ && event->button() == Qt::LeftButton &&
      (Ref(tool_)->OnMouseDown({{at.x(), at.y()},
                                event->modifiers().testFlag(Qt::ShiftModifier),
                                event->modifiers().testFlag(Qt::ControlModifier)}) == S_OK ||
       press_picked_))
    return;
  drag_ = {at, at, /*pans=*/true};
}

void MapView::mouseMoveEvent(QMouseEvent* event) {
  resting_at_ = event->position();
  QToolTip::hideText();
  drag_ ? tip_timer_.stop() : tip_timer_.start();
  if (drag_) {
    drag_->to = event->position();
    update();
  }
  if (!drag_ || !drag_->pans) emit CursorMoved(ToMap(event->position()).x, ToMap(event->position()).y);
}

void MapView::mouseReleaseEvent(QMouseEvent* event) {
  if (!drag_) return;
  drag_->to = event->position();
  emit GestureEnded();

  const Drag drag = *std::exchange(drag_, std::nullopt);
  if (!drag.pans || drag.from == drag.to) return ShowPreview({});

  ViewParameters view = parameters_;
  // A drag from map x 500 to 520 lowers `origin_x` by 20, so the grabbed point follows the cursor.
  view.origin_x += ToMap(drag.from).x - ToMap(drag.to).x;
  view.origin_y += ToMap(drag.from).y - ToMap(drag.to).y;
  SetParameters(view);
}

void MapView::keyPressEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_Escape || !drag_) return QWidget::keyPressEvent(event);

  drag_.reset();
  emit GestureEnded();
  ShowPreview({});
}

}  // namespace lumbra
