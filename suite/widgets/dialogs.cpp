#include "suite/widgets/dialogs.h"

#include <QApplication>

#include "platform/os/messages.h"
#include "suite/widgets/number_edit.h"
#include "suite/widgets/qt_types.h"

namespace lumbra {

int RunDialog(QDialog& dialog) {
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

bool NumbersAreSound(QWidget& dialog) {
  for (NumberEdit* const edit : dialog.findChildren<NumberEdit*>()) {
    if (!edit->isEnabled() || !edit->rejected_text()) continue;

    _uiMsgInfo("请输入一个有效的数字。");
    edit->ReturnToRejectedText();
    return false;
  }
  return true;
}

}  // namespace lumbra
