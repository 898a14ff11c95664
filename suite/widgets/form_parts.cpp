/*
 * Builds the buttons, labels and rows that forms are put together from.
 */
#include "suite/widgets/form_parts.h"

namespace lumbra {

QPushButton* MakeButton(const QString& text, std::function<void()> action) {
  auto* const button = MakeChild<QPushButton>(text);
  // Push buttons in a QDialog are auto-default unless told otherwise, and could then take Enter.
  button->setAutoDefault(false);
  QObject::connect(button, &QPushButton::clicked, std::move(action));
  return button;
}

QLabel* MakeLabel(const QString& text, QWidget* buddy) {
  auto* const label = MakeChild<QLabel>(text);
  label->setBuddy(buddy);
  return label;
}

QDialogButtonBox* MakeOkCancel(QDialog& dialog, const QString& ok_text) {
  QDialogButtonBox* const buttons = MakeDialogButtons(dialog);
  // Both lookups rely on the default buttons of MakeDialogButtons, which include OK and Cancel.
  buttons->button(QDialogButtonBox::Ok)->setText(ok_text);
  buttons->button(QDialogButtonBox::Cancel)->setText(QObject::tr("取消(&C)"));
  return buttons;
}

void AddRowWithButton(QFormLayout& form, const QString& label, QWidget* field, QPushButton* button) {
  auto* const row = MakeChild<QHBoxLayout>();
  // The stretch gives the field the spare width; the button keeps its own.
  row->addWidget(field, 1);
  row->addWidget(button);
  // QFormLayout sets no buddy for a row that holds a layout, so the label gets the field
  // explicitly.
  form.addRow(MakeLabel(label, field), row);
}

}  // namespace lumbra
