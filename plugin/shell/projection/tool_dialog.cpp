#include "plugin/shell/projection/tool_dialog.h"

#include <QCloseEvent>
#include <QScreen>

namespace lumbra {
namespace {

constexpr int kScreenMargin = 10;

void MoveNearToTopRight(QWidget& window) {
  const QRect screen = window.screen()->availableGeometry();
  window.move(screen.right() - window.frameGeometry().width() - kScreenMargin, screen.top() + kScreenMargin);
}

}  // namespace

ToolDialog::ToolDialog(const QString& title, QWidget* parent) : QDialog(parent) { setWindowTitle(title); }

void ToolDialog::Place() {
  adjustSize();
  MoveNearToTopRight(*this);
}

void ToolDialog::Present(bool place) {
  if (place) Place();
  show();
  raise();
}

void ToolDialog::closeEvent(QCloseEvent* event) {
  event->ignore();
  reject();
}

QPushButton* ToolDialog::Link(const QString& text, std::function<void()> action) {
  QPushButton* const link = MakeButton(text, std::move(action));
  link->setCursor(Qt::PointingHandCursor);
  link->setStyleSheet(
      "QPushButton { border: none; padding: 2px 4px; text-decoration: underline }"
      "QPushButton:enabled { color: palette(link) }");
  return link;
}

QDialogButtonBox* ToolDialog::ClosingButtons(std::function<void()> apply) {
  auto* const buttons = MakeDialogButtons(*this);
  buttons->button(QDialogButtonBox::Ok)->setText(tr("确定"));
  buttons->button(QDialogButtonBox::Cancel)->setText(tr("取消"));
  if (apply) buttons->addButton(MakeButton(tr("应用并预览"), std::move(apply)), QDialogButtonBox::ApplyRole);
  return buttons;
}

}  // namespace lumbra
