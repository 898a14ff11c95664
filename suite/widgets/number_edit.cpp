#include "suite/widgets/number_edit.h"

#include <fmt/format.h>

#include <QLineEdit>
#include <limits>

#include "platform/object/text.h"
#include "suite/widgets/qt_types.h"

namespace lumbra {

NumberEdit::NumberEdit(double minimum, double maximum, QWidget* parent) : QDoubleSpinBox(parent) {
  setDecimals(std::numeric_limits<double>::max_exponent10);  // The box rounds every value to this many.
  setRange(minimum, maximum);
  setButtonSymbols(NoButtons);
  connect(lineEdit(), &QLineEdit::textEdited, [this] { rejected_text_.reset(); });
}

QString NumberEdit::textFromValue(double value) const {
  // Scales and sizes pass through single precision, whose noise nobody wants to read.
  const bool is_single = static_cast<float>(value) == value;
  return ToQt(is_single ? fmt::format("{}", static_cast<float>(value)) : fmt::format("{}", value));
}

double NumberEdit::valueFromText(const QString& text) const {
  return text == textFromValue(value()) ? value() : ParseDouble(FromQt(text)).value_or(value());
}

QValidator::State NumberEdit::validate(QString& text, int& /*position*/) const {
  const std::string typed = FromQt(text);
  if (typed.find_first_not_of("0123456789.+-eE") != typed.npos) return QValidator::Invalid;

  const std::optional<double> number = ParseDouble(typed);
  return number && *number >= minimum() && *number <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
}

void NumberEdit::ReturnToRejectedText() {
  if (rejected_text_) lineEdit()->setText(*rejected_text_);
  setFocus();
  selectAll();
}

void NumberEdit::fixup(QString& text) const {
  // The box asks for a correction only of text that it is about to replace with its value.
  rejected_text_ = text;
}

}  // namespace lumbra
