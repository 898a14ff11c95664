#include "suite/shell/view/input_deferral.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>

namespace lumbra {
namespace {

constexpr int kPollMilliseconds = 80;

}  // namespace

InputDeferral::InputDeferral() { since_poll_.start(); }

InputDeferral::~InputDeferral() {
  for (const HeldEvent& held : held_) {
    if (!held.receiver) continue;
    QTimer::singleShot(0, held.receiver, [held] { QCoreApplication::sendEvent(held.receiver, held.event.get()); });
  }
}

bool InputDeferral::IsDue() const { return since_poll_.hasExpired(kPollMilliseconds); }

void InputDeferral::Poll() {
  QCoreApplication::instance()->installEventFilter(this);
  QCoreApplication::processEvents();
  QCoreApplication::instance()->removeEventFilter(this);
  since_poll_.restart();
}

bool InputDeferral::eventFilter(QObject* receiver, QEvent* event) {
  switch (event->type()) {
    case QEvent::Timer:
      return true;  // It fires again.
    case QEvent::MouseMove:
    case QEvent::KeyRelease:
      if (held_.empty()) return event->type() == QEvent::KeyRelease;
      break;
    case QEvent::ShortcutOverride:
      // Esc is also a command's key. Taken here, it stops the work and reaches the window as a plain key press.
      if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape) return false;
      event->accept();
      return true;
    case QEvent::KeyPress:
      escaped_ = escaped_ || static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
      if (escaped_) return true;
      break;
    case QEvent::Close:
      event->ignore();
      break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
      break;
    default:
      return false;
  }
  held_.push_back({receiver, std::shared_ptr<QEvent>(event->clone())});
  return true;
}

}  // namespace lumbra
