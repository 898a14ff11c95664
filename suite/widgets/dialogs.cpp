/*
 * Runs modal dialogs, makes their buttons, and finds number boxes whose typed text was refused. A
 * box counts as refused until the user types in it again, so pressing OK once more without a
 * correction fails again.
 */
#include "suite/widgets/dialogs.h"

#include <QApplication>
#include <algorithm>

#include "platform/os/messages.h"
#include "suite/widgets/number_edit.h"
#include "suite/widgets/qt_types.h"

namespace lumbra {

int RunDialog(QDialog& dialog) {
  // Override cursors stack, so the restore below brings back a wait cursor set earlier.
  QApplication::setOverrideCursor(Qt::ArrowCursor);
  const int result = dialog.exec();
  QApplication::restoreOverrideCursor();
  return result;
}

QDialogButtonBox* MakeDialogButtons(QDialog& dialog, QDialogButtonBox::StandardButtons buttons) {
  auto* const box = MakeChild<QDialogButtonBox>(buttons, &dialog);
  QObject::connect(box, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(box, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  return box;
}

namespace {

NumberEdit* FirstRejectedNumber(QWidget& part) {
  const auto edits = part.findChildren<NumberEdit*>();
  // The search covers nested children too, and passes over disabled boxes, which the user could
  // not correct.
  const auto rejected =
      std::ranges::find_if(edits, [](NumberEdit* edit) { return edit->isEnabled() && edit->rejected_text(); });
  return rejected == edits.end() ? nullptr : *rejected;
}

}  // namespace

bool NumbersAreSound(QWidget& dialog) {
  NumberEdit* const edit = FirstRejectedNumber(dialog);
  if (!edit) return true;

  // The message comes first, so the box has the focus when this returns.
  _uiMsgInfo("请输入一个有效的数字。");
  edit->ReturnToRejectedText();
  return false;
}

bool HoldsRejectedNumber(QWidget& part) { return FirstRejectedNumber(part) != nullptr; }

}  // namespace lumbra
