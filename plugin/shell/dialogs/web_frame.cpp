#include "plugin/shell/dialogs/web_frame.h"

#include <QCloseEvent>
#include <QVBoxLayout>

#include "plugin/shell/dialogs/html_view.h"
#include "suite/shell/shell_calls.h"
#include "suite/widgets/qt_types.h"

namespace lumbra {
namespace {

constexpr QSize kUsualSize(900, 500);

/// A window around one page. Its owner takes no input until it is closed, which also deletes it.
class CQelWebPageFrame final : public QWidget {
 public:
  explicit CQelWebPageFrame(QWidget* owner) : QWidget(owner, Qt::Window) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);

    auto* const layout = MakeChild<QVBoxLayout>(this);
    layout->setContentsMargins({});
    layout->addWidget(view_);
  }

  /// With a size the window keeps it, and without a title it takes that of the page.
  void Open(const QUrl& url, QSize size, const QString& title) {
    if (size.isValid()) {
      setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
      setFixedSize(size);
    } else {
      resize(kUsualSize);
    }
    if (parentWidget()) move(parentWidget()->geometry().center() - rect().center());

    setWindowTitle(title);
    if (title.isEmpty()) connect(view_, &CInplaceHtmlView::TitleChanged, this, &QWidget::setWindowTitle);
    show();
    view_->Navigate(url);
  }

 private:
  void closeEvent(QCloseEvent* event) override {
    if (parentWidget() && isActiveWindow()) parentWidget()->activateWindow();
    event->accept();
  }

  CInplaceHtmlView* view_ = MakeChild<CInplaceHtmlView>(this);
};

}  // namespace

bool OpenWebFrame(std::string_view address, std::string_view title, QSize size) {
  auto* const frame = MakeChild<CQelWebPageFrame>(CLGetMainWindow());
  frame->Open(QUrl::fromUserInput(ToQt(address)), size, ToQt(title));
  return frame->isVisible();
}

}  // namespace lumbra
