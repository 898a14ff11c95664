#pragma once

#include <QDoubleSpinBox>

namespace lumbra {

/// A box for a number of any size, shown with just the digits that it needs. Text that spells no number within the
/// range gives way to the earlier value, so `value` is always sound.
class NumberEdit final : public QDoubleSpinBox {
 public:
  static constexpr double kLargest = 1e15;

  explicit NumberEdit(double minimum = 0, double maximum = kLargest, QWidget* parent = nullptr);

 protected:
  QString textFromValue(double value) const override;
  double valueFromText(const QString& text) const override;
  QValidator::State validate(QString& text, int& position) const override;
};

}  // namespace lumbra
