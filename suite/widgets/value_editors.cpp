/*
 * Makes widgets that write straight into the caller's variables and then call changed_. The
 * variables are held by reference and must outlive the widgets, while the callback is copied, so
 * the ValueEditors object need not. Initial values are set before the handlers are connected, so
 * filling a form reports no change.
 */
#include "suite/widgets/value_editors.h"

#include <QColorDialog>
#include <QMenu>
#include <QPainter>
#include <QPushButton>

#include "platform/display/driver/color_library.h"
#include "suite/widgets/qt_types.h"
#include "suite/widgets/symbol_editors.h"

namespace lumbra {
namespace {

constexpr QSize kSampleSize(96, 20);

// Zero means no colour only where a name for it is given; otherwise it is shown as a colour like
// the rest. The text is the colour in hexadecimal, such as #FF0000 for pure red.
void ShowColor(QPushButton& button, int32_t number, const QString& name_of_zero) {
  const bool has_color = number != 0 || name_of_zero.isEmpty();
  const QColor color = ToQt(ColorOf(number));
  QPixmap swatch(button.iconSize());
  swatch.fill(color);
  // An outline reaches one pixel beyond its rectangle's width and height, so without the
  // adjustment two sides would fall off the swatch.
  QPainter(&swatch).drawRect(swatch.rect().adjusted(0, 0, -1, -1));

  button.setIcon(has_color ? QIcon(swatch) : QIcon());
  button.setText(has_color ? color.name().toUpper() : name_of_zero);
}

template <class Record>
QPixmap SampleOf(const Record& record) {
  QPixmap sample(kSampleSize);
  // A new pixmap's content is undefined, so it is cleared before the sample is drawn.
  sample.fill(Qt::transparent);
  QPainter painter(&sample);
  _uiDrawSymbol(painter, sample.rect(), record);
  return sample;
}

// These overloads let the Symbol template open the right dialog from the record's type.
bool Edit(PNTSYMBOL_INFOstruct& symbol, QWidget* parent) { return _uiEditPntInfo(symbol, parent); }
bool Edit(LINSTYLE_INFOstruct& style, QWidget* parent) { return _uiEditLinInfo(style, parent); }
bool Edit(PATTERN_INFOstruct& fill, QWidget* parent) { return _uiEditRegInfo(fill, parent); }

}  // namespace

QCheckBox* ValueEditors::Switch(const QString& label, bool& on) const {
  auto* const box = MakeChild<QCheckBox>(label);
  box->setChecked(on);
  QObject::connect(box, &QCheckBox::toggled, [&on, changed = changed_](bool ticked) {
    on = ticked;
    changed();
  });
  return box;
}

QLineEdit* ValueEditors::Text(std::string& text) const {
  auto* const edit = MakeChild<QLineEdit>(ToQt(text));
  QObject::connect(edit, &QLineEdit::textChanged, [&text, changed = changed_](const QString& typed) {
    text = FromQt(typed);
    changed();
  });
  return edit;
}

QWidget* ValueEditors::ColorNumber(int32_t& number, const QString& name_of_zero) const {
  auto* const button = MakeChild<QPushButton>();
  button->setAutoDefault(false);
  ShowColor(*button, number, name_of_zero);

  // Holds the button and the name by value, since it runs long after ColorNumber has returned;
  // only the number is a reference.
  const auto write = [=, &number, changed = changed_](int32_t chosen) {
    number = chosen;
    ShowColor(*button, number, name_of_zero);
    changed();
  };
  const auto ask = [=, &number] {
    // Starts from the current colour. Cancelling yields an invalid colour, which leaves the number
    // alone and reports nothing.
    const QColor color = QColorDialog::getColor(ToQt(ColorOf(number)), button, QObject::tr("选择颜色"));
    if (color.isValid()) write(GetColorNoByCOLORREF(FromQt(color).ToCOLORREF()));
  };

  // Without a name for zero a click asks for a colour at once. With one, the click opens a menu
  // that offers both.
  if (name_of_zero.isEmpty()) {
    QObject::connect(button, &QPushButton::clicked, ask);
  } else {
    // The button does not take ownership through setMenu, so the menu gets it as parent.
    button->setMenu(MakeChild<QMenu>(button));
    button->menu()->addAction(QObject::tr("选择颜色..."), ask);
    button->menu()->addAction(name_of_zero, [write] { write(0); });
  }
  return button;
}

template <class Record>
QWidget* ValueEditors::Symbol(Record& record) const {
  auto* const button = MakeChild<QPushButton>(SampleOf(record), QObject::tr("设置..."));
  button->setAutoDefault(false);
  button->setIconSize(kSampleSize);
  QObject::connect(button, &QPushButton::clicked, [button, &record, changed = changed_] {
    // A cancelled dialog has not changed the record, so there is nothing to redraw or report.
    if (!Edit(record, button)) return;
    button->setIcon(SampleOf(record));
    changed();
  });
  return button;
}

// The template's body is in this source file, so each record type that others use must be
// instantiated here.
template QWidget* ValueEditors::Symbol(PNTSYMBOL_INFOstruct&) const;
template QWidget* ValueEditors::Symbol(LINSTYLE_INFOstruct&) const;
template QWidget* ValueEditors::Symbol(PATTERN_INFOstruct&) const;

NumberEdit* ValueEditors::NumberBox(double number, double minimum, double maximum,
                                    std::function<void(double)> write) const {
  auto* const edit = MakeChild<NumberEdit>(minimum, maximum);
  // The box holds the value to its range: 120 in a range of 0 to 100 shows as 100. The variable
  // keeps 120 until the box changes, as nothing is connected yet.
  edit->setValue(number);
  QObject::connect(edit, &NumberEdit::valueChanged, std::move(write));
  // Handlers run in the order of connection, so the variable is already written when the callback
  // reads it.
  QObject::connect(edit, &NumberEdit::valueChanged, changed_);
  return edit;
}

QComboBox* ValueEditors::ChoiceBox(int32_t id, std::span<const NamedValue> entries,
                                   std::function<void(int32_t)> write) const {
  auto* const box = MakeChild<QComboBox>();
  for (const NamedValue& entry : entries) box->addItem(ToQt(entry.name), entry.id);
  // An id that is not among the entries gives index -1: the box shows no choice, and the variable
  // keeps its id until one is made.
  box->setCurrentIndex(box->findData(id));
  QObject::connect(box, &QComboBox::currentIndexChanged, [box, write] { write(box->currentData().toInt()); });
  QObject::connect(box, &QComboBox::currentIndexChanged, changed_);
  return box;
}

QWidget* EnabledBy(QCheckBox* box, QWidget* editor) {
  // `toggled` reports only later changes, so the first state is set by hand. A number box disabled
  // this way no longer keeps a dialog from closing with OK.
  editor->setEnabled(box->isChecked());
  QObject::connect(box, &QCheckBox::toggled, editor, &QWidget::setEnabled);
  return editor;
}

}  // namespace lumbra
