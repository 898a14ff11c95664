#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <cmath>
#include <functional>
#include <span>
#include <string>

#include "platform/display/driver/symbol_library.h"
#include "suite/widgets/number_edit.h"

namespace lumbra {

/// One entry of a drop-down list: a number and its name.
using NamedValue = SymbolName;

/// Makes editors that show a variable and write every change straight to it. The variables must outlive the editors,
/// which belong to the layout that they are given to.
class ValueEditors {
 public:
  /// `changed` is called after each write.
  explicit ValueEditors(std::function<void()> changed = [] {}) : changed_(std::move(changed)) {}

  QCheckBox* Switch(const QString& label, bool& on) const;
  QLineEdit* Text(std::string& text) const;
  /// A number of the colour library. With a name for it, the user may also choose 0.
  QWidget* ColorNumber(int32_t& number, const QString& name_of_zero = {}) const;

  template <class T>
  NumberEdit* Number(T& number, double minimum = 0, double maximum = NumberEdit::kLargest) const {
    return NumberBox(number, minimum, maximum, [&number](double typed) {
      number = static_cast<T>(std::is_integral_v<T> ? std::round(typed) : typed);
    });
  }

  /// A value that is not listed stays until the user chooses another.
  template <class T>
  QComboBox* Choice(T& value, std::span<const NamedValue> entries) const {
    return ChoiceBox(static_cast<int32_t>(value), entries, [&value](int32_t id) { value = static_cast<T>(id); });
  }

  /// A button with a sample of the symbol record, which opens the record's editor.
  template <class Record>
  QWidget* Symbol(Record& record) const;

 private:
  NumberEdit* NumberBox(double number, double minimum, double maximum, std::function<void(double)> write) const;
  QComboBox* ChoiceBox(int32_t id, std::span<const NamedValue> entries, std::function<void(int32_t)> write) const;

  std::function<void()> changed_;
};

/// Makes `editor` usable only while `box` is ticked, and answers it.
QWidget* EnabledBy(QCheckBox* box, QWidget* editor);

}  // namespace lumbra
