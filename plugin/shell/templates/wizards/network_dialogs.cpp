#include "plugin/shell/templates/wizards/network_dialogs.h"

#include <QComboBox>
#include <QListWidget>
#include <algorithm>

#include "common/data/naming/data_url.h"
#include "platform/geodb/classes/network.h"
#include "platform/object/text.h"
#include "plugin/shell/templates/wizards/network_building.h"
#include "suite/shell/data/data_browser.h"
#include "suite/shell/shell_calls.h"
#include "suite/widgets/form_parts.h"
#include "suite/widgets/number_edit.h"

namespace lumbra {
namespace {

class CreateNetworkDialog final : public QDialog {
 public:
  CreateNetworkDialog() : QDialog(DialogParent()) {
    setWindowTitle(tr("由点线数据建网"));
    resize(600, 340);
    tolerance_->setValue(kDefaultNodeTolerance);
    tolerance_->setToolTip(tr("相距不超过此距离的线端点视为同一个结点"));

    auto* const buttons = MakeChild<QVBoxLayout>();
    buttons->addWidget(MakeButton(tr("添加(&A)..."), [this] { AddClasses(); }));
    buttons->addWidget(MakeButton(tr("移除(&R)"), [this] { RemoveClass(); }));
    buttons->addStretch();
    auto* const members = MakeChild<QHBoxLayout>();
    members->addWidget(list_);
    members->addLayout(buttons);

    auto* const form = MakeChild<QFormLayout>(this);
    form->addRow(tr("管网名称(&N):"), name_);
    form->addRow(tr("结点容差(&T):"), tolerance_);
    form->addRow(MakeLabel(tr("点类和线类(&L):"), list_), members);
    form->addRow(MakeOkCancel(*this));
  }

  const std::string& network_url() const { return network_url_; }

  void accept() override {
    if (!NumbersAreSound(*this)) return;
    network_url_ = BuildNetwork(Trim(FromQt(name_->text())), tolerance_->value(), class_urls_);
    if (!network_url_.empty()) QDialog::accept();
  }

 private:
  void AddClasses() {
    for (const std::string& url : BrowseForData("简单要素类|sfcls||", /*multiple=*/true)) {
      if (std::ranges::count(class_urls_, url) > 0) continue;
      class_urls_.push_back(url);
      list_->addItem(ToQt(CSFormatUrlNoLogin(url)));
    }
  }

  void RemoveClass() {
    const int row = list_->currentRow();
    if (row < 0) return;
    class_urls_.erase(class_urls_.begin() + row);
    list_->model()->removeRow(row);
  }

  QLineEdit* name_ = MakeChild<QLineEdit>(this);
  NumberEdit* tolerance_ = MakeChild<NumberEdit>(0, NumberEdit::kLargest, this);
  QListWidget* list_ = MakeChild<QListWidget>(this);
  std::vector<std::string> class_urls_;
  std::string network_url_;
};

/// Offers the members of a network that hold one kind of geometry, and last the choice of none.
class MemberBox final : public QComboBox {
 public:
  MemberBox(CGeomNetCls& network, int16_t geometry) {
    for (const std::shared_ptr<CSFeatureCls>& member : network.GetMemberSFeatureCls()) {
      if (member->GetGeomType() != geometry) continue;
      members_.push_back(member);
      addItem(ToQt(member->GetSpaceName()));
    }
    members_.push_back(nullptr);
    addItem(tr("<不追加>"));
  }

  CSFeatureCls* Chosen() const { return members_.at(currentIndex()).get(); }

 private:
  std::vector<std::shared_ptr<CSFeatureCls>> members_;
};

class CadToNetworkDialog final : public QDialog {
 public:
  explicit CadToNetworkDialog(CGeomNetCls& network)
      : QDialog(DialogParent()),
        network_(network),
        points_(MakeChild<MemberBox>(network, SimpleGeometry::kPoint)),
        lines_(MakeChild<MemberBox>(network, SimpleGeometry::kLine)) {
    setWindowTitle(tr("CAD 数据入网 - %1").arg(ToQt(network.GetSpaceName())));
    resize(600, 0);
    drawing_->setReadOnly(true);
    drawing_->setPlaceholderText(tr("<请选择 CAD 类>"));
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(false);

    auto* const form = MakeChild<QFormLayout>(this);
    AddRowWithButton(*form, tr("CAD 类(&D):"), drawing_, MakeButton(tr("浏览(&B)..."), [this] { ChooseDrawing(); }));
    form->addRow(tr("点追加到(&P):"), points_);
    form->addRow(tr("线追加到(&L):"), lines_);
    form->addRow(buttons_);
  }

  void accept() override {
    if (!AddDrawingToNetwork(drawing_url_, network_, points_->Chosen(), lines_->Chosen())) return;
    EHInvalidate();
    QDialog::accept();
  }

 private:
  void ChooseDrawing() {
    const std::vector<std::string> chosen = BrowseForData("CAD 类|cadcls||", /*multiple=*/false);
    if (chosen.empty()) return;

    drawing_url_ = chosen.front();
    drawing_->setText(ToQt(CSFormatUrlNoLogin(drawing_url_)));
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(true);
  }

  CGeomNetCls& network_;
  MemberBox* points_;
  MemberBox* lines_;
  QLineEdit* drawing_ = MakeChild<QLineEdit>(this);
  QDialogButtonBox* buttons_ = MakeOkCancel(*this);
  std::string drawing_url_;
};

}  // namespace

std::string _CnShowCreateNetWizard() {
  CreateNetworkDialog dialog;
  RunDialog(dialog);
  return dialog.network_url();
}

void GVConvertCadToNetWizard(CGeomNetCls& network) {
  CadToNetworkDialog dialog(network);
  RunDialog(dialog);
}

}  // namespace lumbra
