#pragma once

#include <QDialog>
#include <QDialogButtonBox>

namespace lumbra {

/// Runs the dialog under the ordinary cursor, since work that shows the wait cursor may still have to ask something.
int RunDialog(QDialog& dialog);

/// Buttons that accept and reject the dialog. The caller lays them out.
QDialogButtonBox* MakeDialogButtons(QDialog& dialog,
                                    QDialogButtonBox::StandardButtons buttons = QDialogButtonBox::Ok |
                                                                                QDialogButtonBox::Cancel);

/// Before a dialog closes with OK: false when a number box that the user can change gave way to its earlier value.
/// The first such box then shows what was typed again, selected, for the user to correct.
bool NumbersAreSound(QWidget& dialog);

/// Whether some number box inside `part` that the user can change gave way to its earlier value. A dialog of several
/// pages asks this to show the page that holds the box before `NumbersAreSound` speaks of it.
bool HoldsRejectedNumber(QWidget& part);

/// A dialog whose OK keeps it open while one of its number boxes holds typed text that gave way.
class NumbersDialog : public QDialog {
 public:
  using QDialog::QDialog;

  void accept() override {
    if (NumbersAreSound(*this)) QDialog::accept();
  }
};

}  // namespace lumbra
