/*
 * Edits one template through a TemplateEdit, which saves, reverts or deletes it. The texts stay in
 * their widgets until accept hands them to Save together, while a new icon, imported data and
 * changes in the grid reach the template at once. That is why reject has to go through Cancel
 * before the dialog closes. The grid does not watch the template, so code here that changes the
 * items calls Refresh afterwards.
 */
#include "plugin/shell/templates/dialogs/template_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>

#include "platform/os/messages.h"
#include "plugin/shell/templates/data_template.h"
#include "plugin/shell/templates/dialogs/template_grid.h"
#include "suite/shell/data/data_browser.h"
#include "suite/widgets/form_parts.h"
#include "suite/widgets/icons.h"

namespace lumbra {
namespace {

constexpr std::string_view kImportFilter =
    "文件(*.*)|*.*|空间数据|fcls;sfcls;acls;ocls;cadcls;ncls;mapset;3dfcls;ras;rcat||";

QLineEdit* MakeEdit(std::string_view text, const char* cue) {
  auto* const edit = MakeChild<QLineEdit>(ToQt(text));
  edit->setPlaceholderText(cue);
  return edit;
}

QPushButton* AsLink(QPushButton* button) {
  button->setFlat(true);
  button->setCursor(Qt::PointingHandCursor);
  button->setStyleSheet("color: palette(link); text-decoration: underline;");
  return button;
}

}  // namespace

// A missing or unreadable file gives a null pixmap and so the default icon. Scaling keeps the
// proportions: an image of 64 by 32 becomes 32 by 16.
QIcon IconOf(const CQelDataTmpl& shown) {
  const QPixmap own(ToQt(shown.GetIconPath().string()));
  if (own.isNull()) return IconNamed("layermanage");
  return own.scaled(kTemplateIconSize, kTemplateIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

CDlgDataTmpl::CDlgDataTmpl(CQelDataTmpl& edited, const std::filesystem::path& root,
                           const std::vector<std::string>& known_types, QWidget* parent)
    : QDialog(parent),
      edited_(edited),
      edit_(edited, root),
      name_(MakeEdit(edited.name.value, "<标识一旦确定将不允许更改>")),
      alias_(MakeEdit(edited.alias.value, "<用于本地化显示的名称>")),
      type_(MakeChild<QComboBox>()),
      description_(MakeEdit(edited.description.value, "<请尽量详细的描述该模板的用途>")),
      wizard_(MakeEdit(edited.wizard.value, "<可选, 支持 nip 协议和 dcip 协议>")),
      icon_(MakeChild<QLabel>()),
      grid_(MakeChild<CQelDataTmplGrid>(edited)) {
  setWindowTitle(tr("数据模板"));
  resize(720, 480);

  // Widgets made above without a parent become the dialog's children as the layout takes them in.
  auto* const layout = MakeChild<QGridLayout>(this);
  layout->addLayout(LayOutTexts(known_types), 0, 0);
  layout->addLayout(LayOutIcon(), 0, 1);
  layout->addWidget(grid_, 1, 0);
  layout->addLayout(LayOutData(), 1, 1);
  layout->addWidget(MakeButtons(), 2, 0, 1, 2);
  layout->setRowStretch(1, 1);
  layout->setColumnStretch(0, 1);
  ShowIcon();
}

QLayout* CDlgDataTmpl::LayOutTexts(const std::vector<std::string>& known_types) {
  name_->setReadOnly(!edit_.is_new());

  // A drop-down list: a category is one of those known, and none is chosen for a template of another.
  for (const std::string& type : known_types) type_->addItem(ToQt(type));
  if (known_types.empty()) type_->addItem(tr("通用"));
  // The match ignores case, so a template of type "raster" selects a listed "Raster", and Save is
  // later given the listed spelling. Without a match the index is -1, the current text is empty,
  // and accept passes on an empty type.
  type_->setCurrentIndex(type_->findText(ToQt(edited_.type.value), Qt::MatchFixedString));

  auto* const test = MakeChild<QPushButton>(tr("测试(&U)..."));
  test->setEnabled(false);

  auto* const form = MakeChild<QFormLayout>();
  form->addRow(tr("名称(&N):"), name_);
  form->addRow(tr("别名(&A):"), alias_);
  form->addRow(tr("类型(&T):"), type_);
  form->addRow(tr("描述(&B):"), description_);
  AddRowWithButton(*form, tr("向导(&G):"), wizard_, test);
  return form;
}

QLayout* CDlgDataTmpl::LayOutIcon() {
  const auto choose = [this] {
    const auto file = AskForFile({FileQuestion::Purpose::kOpen, "选择图标", "图标文件(*.ico *.png *.bmp)"});
    if (file) SetIcon(*file);
  };

  auto* const column = MakeChild<QVBoxLayout>();
  column->addWidget(icon_, 1, Qt::AlignCenter);
  column->addWidget(AsLink(MakeButton(tr("更改(&F)..."), choose)));
  column->addWidget(AsLink(MakeButton(tr("恢复默认(&L)"), [this] { SetIcon({}); })));
  return column;
}

QLayout* CDlgDataTmpl::LayOutData() {
  auto* const column = MakeChild<QVBoxLayout>();
  column->addWidget(MakeButton(tr("导入空类(&I)..."), [this] { ImportData(/*structure_only=*/true); }));
  column->addWidget(MakeButton(tr("导入整类(&M)..."), [this] { ImportData(/*structure_only=*/false); }));
  column->addWidget(MakeButton(tr("移除选中(&R)"), [this] { grid_->RemoveSelected(); }));
  column->addWidget(MakeButton(tr("清空(&E)"), [this] { grid_->RemoveAll(); }));
  column->addStretch();
  return column;
}

QWidget* CDlgDataTmpl::MakeButtons() {
  QDialogButtonBox* const buttons = MakeOkCancel(*this, tr("确定(&Y)"));
  if (edit_.is_new()) return buttons;

  const auto remove = [this] {
    edit_.Delete();
    // done ends the dialog without passing through accept or reject, so neither Save nor Cancel
    // runs after the deletion.
    done(kDeleted);
  };
  buttons->addButton(MakeButton(tr("删除此模板(&D)"), remove), QDialogButtonBox::ResetRole);
  return buttons;
}

void CDlgDataTmpl::ImportData(bool structure_only) {
  edit_.Import(BrowseForData(kImportFilter, /*multiple=*/true), structure_only);
  grid_->Refresh();
}

void CDlgDataTmpl::SetIcon(const std::filesystem::path& file) {
  edited_.SetIconSource(file);
  ShowIcon();
}

void CDlgDataTmpl::ShowIcon() { icon_->setPixmap(IconOf(edited_).pixmap(kTemplateIconSize)); }

// When Save returns false the dialog stays open with the texts as typed, so the user can change
// them and try again.
void CDlgDataTmpl::accept() {
  const TemplateEdit::Texts texts{.name = FromQt(name_->text()),
                                  .alias = FromQt(alias_->text()),
                                  .type = FromQt(type_->currentText()),
                                  .description = FromQt(description_->text()),
                                  .wizard = FromQt(wizard_->text())};
  if (edit_.Save(texts)) QDialog::accept();
}

// Escape and closing the window end up here too, not just the cancel button, so giving up in those
// ways also reverts the template. Cancel has to come before Refresh, or the grid would be rebuilt
// from the items about to be replaced.
void CDlgDataTmpl::reject() {
  edit_.Cancel();
  grid_->Refresh();  // Its rows stood for items that reverting has replaced.
  QDialog::reject();
}

}  // namespace lumbra
