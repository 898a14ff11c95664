#pragma once

#include <QDoubleSpinBox>
#include <optional>

namespace lumbra {

/// A box for a number of any size, shown with just the digits that it needs. Text that spells no number within the
/// range gives way to the earlier value, so `value` is always sound.
class NumberEdit final : public QDoubleSpinBox {
 public:
  static constexpr double kLargest = 1e15;

  explicit NumberEdit(double minimum = 0, double maximum = kLargest, QWidget* parent = nullptr);

  /// Whether what the user last typed gave way to the earlier value. A dialog that must not close on it asks here,
  /// since the box has already gone back to its value when OK is pressed.
  bool rejected_text() const { return rejected_text_.has_value(); }
  /// Shows the text that gave way again, selected and with the focus, for the user to correct.
  void ReturnToRejectedText();

 protected:
  QString textFromValue(double value) const override;
  double valueFromText(const QString& text) const override;
  QValidator::State validate(QString& text, int& position) const override;
  void fixup(QString& text) const override;

 private:
  mutable std::optional<QString> rejected_text_;  // The spin box gives way from its const corrections.
};

}  // namespace lumbra
