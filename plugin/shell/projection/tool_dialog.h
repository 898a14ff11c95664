#pragma once

#include <QDialog>
#include <functional>

#include "suite/widgets/form_parts.h"

namespace lumbra {

/// A modeless dialog of the projection tool, which keeps out of the map's way. `accept` and `reject` are what its OK
/// and cancel buttons do; neither closes it by itself.
class ToolDialog : public QDialog {
 public:
  ToolDialog(const QString& title, QWidget* parent);

  /// Near the top right corner of the screen.
  void Place();
  /// Placed when `place` says so, else where it was.
  void Present(bool place = false);

 protected:
  static QPushButton* Link(const QString& text, std::function<void()> action);
  /// OK and cancel, and with `apply` the button that previews.
  QDialogButtonBox* ClosingButtons(std::function<void()> apply = {});

 private:
  void closeEvent(QCloseEvent* event) override;
};

}  // namespace lumbra
