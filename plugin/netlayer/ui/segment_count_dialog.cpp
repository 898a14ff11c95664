#include "plugin/netlayer/ui/segment_count_dialog.h"

#include <QFormLayout>
#include <QLineEdit>

#include "platform/object/text.h"
#include "platform/os/messages.h"
#include "suite/widgets/dialogs.h"
#include "suite/widgets/qt_types.h"

namespace lumbra {
namespace {

constexpr int32_t kFewestSegments = 2;
constexpr int32_t kMostSegments = 1024;

class CDlgLayeringCount final : public QDialog {
 public:
  CDlgLayeringCount(int32_t count, QWidget* parent) : QDialog(parent), count_(count) {
    setWindowTitle(tr("设置分段数量"));
    edit_->setText(QString::number(count));
    edit_->selectAll();

    auto* const form = MakeChild<QFormLayout>(this);
    form->setSizeConstraint(QLayout::SetFixedSize);
    form->addRow(tr("分段数量："), edit_);
    form->addRow(MakeDialogButtons(*this));
  }

  int32_t count() const { return count_; }

  void accept() override {
    const std::optional<int64_t> typed = ParseInteger(FromQt(edit_->text()));
    if (typed && *typed >= kFewestSegments && *typed <= kMostSegments) {
      count_ = static_cast<int32_t>(*typed);
      return QDialog::accept();
    }

    _uiMsgInfo(typed ? "分段数必须介于 2 与 1024 之间。" : "请输入一个整数。");
    edit_->selectAll();
    edit_->setFocus();
  }

 private:
  QLineEdit* edit_ = MakeChild<QLineEdit>(this);
  int32_t count_;
};

}  // namespace

bool AskSegmentCount(int32_t& edges, QWidget* parent) {
  CDlgLayeringCount dialog(edges + 1, parent);
  if (RunDialog(dialog) != QDialog::Accepted) return false;
  edges = dialog.count() - 1;
  return true;
}

}  // namespace lumbra
