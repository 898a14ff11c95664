#include "plugin/shell/dialogs/multi_layer_dialog.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QStyle>

#include "plugin/shell/dialogs/multi_layer_settings.h"
#include "suite/shell/shell_calls.h"
#include "suite/widgets/dialogs.h"
#include "suite/widgets/qt_types.h"
#include "suite/widgets/value_editors.h"

namespace lumbra {
namespace {

constexpr NamedValue kStates[] = {{kLayerInvisible, "关闭"}, {kLayerVisible, "锁定"}, {kLayerEditable, "打开"}};
constexpr int kHintIconSize = 16;

class CDlgMultiLayerProp final : public NumbersDialog {
 public:
  CDlgMultiLayerProp(MultiLayerSettings& settings, QWidget* parent) : NumbersDialog(parent) {
    setWindowTitle(tr("属性"));

    AddRow(tr("图层状态(&S):"), settings.state.ticked, editors_.Choice(settings.state.value, kStates));
    AddRow(tr("最小显示比率(&I):"), settings.min_scale.ticked, editors_.Number(settings.min_scale.value));
    AddRow(tr("最大显示比率(&A):"), settings.max_scale.ticked, editors_.Number(settings.max_scale.value));
    AddRow(tr("符号比例(&Y):"), settings.symbol_scale.ticked, editors_.Number(settings.symbol_scale.value));
    AddRow(tr("小于此显示比率时不显示线宽(&N):"), settings.no_symbols.ticked, EditorOf(settings.no_symbols.value))
        ->setEnabled(settings.HasSimpleFeatureLayer());
    AddRow(tr("大于此显示比率时不再放大符号与线宽(&T):"), settings.constant_size.ticked,
           EditorOf(settings.constant_size.value))
        ->setEnabled(settings.HasSimpleFeatureLayer());

    auto* const group = MakeChild<QGroupBox>(tr("统改图层属性"));
    group->setLayout(form_);
    auto* const layout = MakeChild<QVBoxLayout>(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(group);
    layout->addLayout(MakeFooter());
  }

 private:
  QCheckBox* AddRow(const QString& label, bool& ticked, QWidget* editor) {
    QCheckBox* const box = editors_.Switch(label, ticked);
    form_->addRow(box, EnabledBy(box, editor));
    return box;
  }

  QWidget* EditorOf(MultiLayerSettings::Threshold& threshold) const {
    auto* const editor = MakeChild<QWidget>();
    auto* const row = MakeChild<QHBoxLayout>(editor);
    QCheckBox* const on = editors_.Switch(tr("开启"), threshold.on);
    row->setContentsMargins({});
    row->addWidget(on);
    row->addWidget(EnabledBy(on, editors_.Number(threshold.scale)), 1);
    return editor;
  }

  QLayout* MakeFooter() {
    auto* const icon = MakeChild<QLabel>();
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(kHintIconSize));

    auto* const footer = MakeChild<QHBoxLayout>();
    footer->addWidget(icon);
    footer->addWidget(MakeChild<QLabel>(tr("在需要修改的属性前打√.")), 1);
    footer->addWidget(MakeDialogButtons(*this));
    return footer;
  }

  ValueEditors editors_;
  QFormLayout* form_ = MakeChild<QFormLayout>();
};

}  // namespace

bool EditLayersDisplay(const std::vector<Ref<IMapLayer>>& layers) {
  MultiLayerSettings settings(layers);
  if (settings.layer_count() == 0) return false;

  CDlgMultiLayerProp dialog(settings, DialogParent());
  if (RunDialog(dialog) != QDialog::Accepted) return false;
  settings.Write();
  return true;
}

}  // namespace lumbra
