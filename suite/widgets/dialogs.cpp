#include "suite/widgets/dialogs.h"

#include <QApplication>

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

}  // namespace lumbra
