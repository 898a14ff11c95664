#pragma once

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "suite/widgets/dialogs.h"
#include "suite/widgets/qt_types.h"

// Small parts of dialogs. The layout that they are put into owns them.

namespace lumbra {

/// Enter never presses it.
QPushButton* MakeButton(const QString& text, std::function<void()> action);
/// Its mnemonic leads to `buddy`.
QLabel* MakeLabel(const QString& text, QWidget* buddy);
/// The dialog's two buttons, with mnemonics.
QDialogButtonBox* MakeOkCancel(QDialog& dialog, const QString& ok_text = QObject::tr("确定(&O)"));

void AddRowWithButton(QFormLayout& form, const QString& label, QWidget* field, QPushButton* button);

}  // namespace lumbra
