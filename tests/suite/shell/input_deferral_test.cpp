/*
 * Queues a key press, lets an InputDeferral poll meet it, and checks what becomes of the key. Both
 * tests keep the deferral in an inner scope, read its flags there, and process events only after
 * it is gone, because a key that was held back can reach the window's command only then.
 */
#include "suite/shell/view/input_deferral.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QTest>
#include <QWidget>

#include "tests/support/desktop.h"

namespace lumbra {
namespace {

/// A window whose Esc is the key of a command too, as 漫游 is the main window's.
class WindowWithEscCommand {
 public:
  WindowWithEscCommand() {
    command_.setShortcut(QKeySequence(Qt::Key_Escape));
    window_.addAction(&command_);
    QObject::connect(&command_, &QAction::triggered, [this] { ++triggered_; });
    window_.show();
    window_.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window_));
  }

  /// Presses the key while the work polls.
  void PressDuringPoll(InputDeferral& input, Qt::Key key) {
    // Queued, so the key is pressed when Poll runs the events and not at this line. A direct call
    // would press it before the poll began.
    QMetaObject::invokeMethod(
        &window_, [this, key] { QTest::keyClick(&window_, key); }, Qt::QueuedConnection);
    input.Poll();
  }

  int triggered() const { return triggered_; }

 private:
  // Stands first because members are initialised in order of declaration, and a QWidget may be
  // built only once the application exists.
  bool application_ = (EnsureApplication(), true);
  QWidget window_;
  QAction command_;
  int triggered_ = 0;
};

TEST(InputDeferralTest, EscStopsTheWorkInsteadOfCallingItsCommandAfterwards) {
  WindowWithEscCommand window;
  {
    InputDeferral input;
    window.PressDuringPoll(input, Qt::Key_Escape);
    EXPECT_TRUE(input.escaped());
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(window.triggered(), 0);

  // Proves that the shortcut works at all, without which the zero above would mean nothing.
  QTest::keyClick(QApplication::activeWindow(), Qt::Key_Escape);
  EXPECT_EQ(window.triggered(), 1) << "Without work going on, Esc is the command's key.";
}

TEST(InputDeferralTest, OtherKeysInterruptTheWorkAndReachTheWindowAfterIt) {
  WindowWithEscCommand window;
  {
    InputDeferral input;
    window.PressDuringPoll(input, Qt::Key_A);
    EXPECT_TRUE(input.interrupted());
    EXPECT_FALSE(input.escaped());
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(window.triggered(), 0);
}

}  // namespace
}  // namespace lumbra
