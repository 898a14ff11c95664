/*
 * Drives the dialog that creates a project or data from a template. The CreationForm holds what
 * the user has entered and chosen, and the widgets mirror it: typing, browsing and selecting go to
 * the form first, then UpdateControls writes the form's values back and enables what applies. The
 * type tree sets a filter, from which FillTemplates builds the list of templates. Its rows refer
 * to templates in the catalogue without owning them, so they have to be cleared before a reload.
 * Run repeats the dialog for as long as creation fails.
 */
#include "plugin/shell/templates/dialogs/new_dialog.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QShortcut>
#include <QToolBar>
#include <QTreeWidget>

#include "plugin/shell/templates/dialogs/template_dialog.h"
#include "plugin/shell/templates/template_folders.h"
#include "suite/widgets/form_parts.h"
#include "suite/widgets/icons.h"

namespace lumbra {
namespace {

enum Column { kNameColumn, kDescriptionColumn };
constexpr int kNameColumnWidth = 200;
constexpr int kRowHeight = 42;

struct TemplateRow final : QTreeWidgetItem {
  TemplateRow(QTreeWidgetItem* group, CQelDataTmpl& shown) : QTreeWidgetItem(group), listed(shown) {
    setIcon(kNameColumn, IconOf(listed));
    setText(kNameColumn, ToQt(listed.alias.value.empty() ? listed.name.value : listed.alias.value));
    setText(kDescriptionColumn, ToQt(listed.description.value));
    setSizeHint(kNameColumn, {kNameColumnWidth, kRowHeight});
  }

  CQelDataTmpl& listed;
};

QTreeWidgetItem* AddHeading(QTreeWidget& list, std::string_view text) {
  auto* const heading = MakeChild<QTreeWidgetItem>(&list, QStringList{ToQt(text)});
  QFont bold = list.font();
  bold.setBold(true);
  heading->setFont(kNameColumn, bold);
  // Leaving out ItemIsSelectable keeps headings out of the selection, so clicking one never picks
  // a template.
  heading->setFlags(Qt::ItemIsEnabled);
  heading->setFirstColumnSpanned(true);
  heading->setExpanded(true);
  return heading;
}

// Blends seven parts of the Base colour with three of the Button colour, channel by channel in
// whole numbers: 255 and 240 give (1785 + 720) / 10 = 250.
QColor BannerColor(const QPalette& palette) {
  const QColor window = palette.color(QPalette::Base);
  const QColor face = palette.color(QPalette::Button);
  const auto mix = [&](int (QColor::*channel)() const) {
    return (7 * (window.*channel)() + 3 * (face.*channel)()) / 10;
  };
  return {mix(&QColor::red), mix(&QColor::green), mix(&QColor::blue)};
}

/// Setting the text that is there would move the cursor.
void Show(QLineEdit& edit, std::string_view text) {
  if (edit.text() != ToQt(text)) edit.setText(ToQt(text));
}

}  // namespace

// Members are initialised in the order the class declares them: form_ before catalogue_, which
// needs its kind, and entries_ before the line edits that are its children. The body makes the
// controls before it fills the lists, because FillTemplates ends in UpdateControls, which uses
// browse_location_ and ok_.
CDlgProjectNew::CDlgProjectNew(CreationForm form, QWidget* parent)
    : QDialog(parent),
      form_(std::move(form)),
      catalogue_(form_.kind()),
      types_(MakeChild<QTreeWidget>(this)),
      templates_(MakeChild<QTreeWidget>(this)),
      tools_(MakeChild<QToolBar>(this)),
      entries_(MakeChild<QWidget>(this)),
      separator_(MakeChild<QFrame>(this)),
      name_(MakeChild<QLineEdit>(entries_)),
      location_(MakeChild<QLineEdit>(entries_)),
      project_path_(MakeChild<QLineEdit>(entries_)) {
  setWindowTitle(tr("新建"));
  resize(820, 540);
  separator_->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  FillEntries();
  FillToolBar();

  QDialogButtonBox* const buttons = MakeOkCancel(*this);
  ok_ = buttons->button(QDialogButtonBox::Ok);

  auto* const layout = MakeChild<QVBoxLayout>(this);
  layout->addLayout(LayOutLists(), 1);
  layout->addWidget(MakeChild<QLabel>(WhereThingsAre(), this));
  layout->addWidget(entries_);
  layout->addWidget(separator_);
  layout->addWidget(buttons);

  connect(MakeChild<QShortcut>(Qt::Key_F5, this), &QShortcut::activated, this, &CDlgProjectNew::Reload);
  FillTypes();
  FillTemplates();
  templates_->setFocus();
}

/// Opening the dialog makes the template folders, and for data the master database, when they are missing.
QString CDlgProjectNew::WhereThingsAre() const {
  QStringList roots;
  for (const std::filesystem::path& root : TemplateRoots(form_.kind())) roots << ToQt(root.string());
  const QString templates = tr("模板在 %1 中。").arg(roots.join(tr(" 和 ")));
  return form_.kind() == TemplateKind::kData
             ? templates + tr("不指定存储位置时, 新数据存入主数据库 %1。").arg(ToQt(kDefaultStorage))
             : templates;
}

QLayout* CDlgProjectNew::LayOutLists() {
  types_->setHeaderHidden(true);
  connect(types_, &QTreeWidget::currentItemChanged, this, [this](const QTreeWidgetItem* node) {
    // The root node and no node at all both give an empty filter, which lets every type through.
    type_filter_ = node && node->parent() ? FromQt(node->text(0)) : "";
    FillTemplates();
  });

  templates_->setHeaderLabels({tr("名称"), tr("描述")});
  templates_->setColumnWidth(kNameColumn, kNameColumnWidth);
  templates_->setIconSize({kTemplateIconSize, kTemplateIconSize});
  templates_->setRootIsDecorated(false);
  templates_->setItemsExpandable(false);
  templates_->setIndentation(8);
  connect(templates_, &QTreeWidget::itemSelectionChanged, this, [this] {
    form_.SelectTemplate(SelectedTemplate());
    UpdateControls();
  });

  auto* const grid = MakeChild<QGridLayout>();
  grid->addWidget(MakeLabel(tr("类型(&A)"), types_), 0, 0);
  grid->addWidget(MakeLabel(tr("模板(&T)"), templates_), 0, 1);
  grid->addWidget(tools_, 0, 2, Qt::AlignRight);
  grid->addWidget(types_, 1, 0);
  grid->addWidget(templates_, 1, 1, 1, 2);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(2, 3);
  return grid;
}

void CDlgProjectNew::FillEntries() {
  // The form gets the text before UpdateControls reads it back, so whatever the form makes of it
  // shows at once. textEdited reports the user's typing and not setText, so writing back starts no
  // loop.
  const auto on_typing = [this](QLineEdit* edit, void (CreationForm::*take)(std::string_view)) {
    connect(edit, &QLineEdit::textEdited, this, [this, take](const QString& text) {
      (form_.*take)(FromQt(text));
      UpdateControls();
    });
  };
  const auto browser = [this](const QString& text, void (CreationForm::*browse)()) {
    return MakeButton(text, [this, browse] {
      (form_.*browse)();
      UpdateControls();
    });
  };
  on_typing(name_, &CreationForm::TypeName);
  on_typing(location_, &CreationForm::SetLocation);
  on_typing(project_path_, &CreationForm::TypeProjectPath);
  browse_location_ = browser(tr("浏览(&B)..."), &CreationForm::BrowseLocation);

  auto* const rows = MakeChild<QFormLayout>(entries_);
  rows->setContentsMargins({});
  rows->addRow(tr("名称(&N):"), name_);
  AddRowWithButton(*rows, tr("位置(&P):"), location_, browse_location_);

  if (form_.kind() == TemplateKind::kProject) {
    name_->setPlaceholderText(tr("<在此处键入工程名称>"));
    location_->setPlaceholderText(tr("<请键入或选择默认存储位置，如 %1>").arg(ToQt(kDefaultStorage)));
    AddRowWithButton(*rows, tr("工程(&S):"), project_path_,
                     browser(tr("浏览(&R)..."), &CreationForm::BrowseProjectPath));
  } else {
    name_->setPlaceholderText(tr("<在此处键入数据名称>"));
    // The edit is a child of entries_ from the start; without a row in the layout it would be
    // drawn over the others.
    project_path_->hide();
  }
}

void CDlgProjectNew::FillToolBar() {
  tools_->setIconSize({16, 16});
  tools_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  tools_->addAction(IconNamed("new"), tr("新建模板"), this, &CDlgProjectNew::NewTemplate);
  tools_->addAction(IconNamed("editable"), tr("编辑模板"), this, &CDlgProjectNew::EditTemplate);
  for (const char* reserved : {"删除模板", "图标视图", "列表视图"}) tools_->addAction(reserved)->setEnabled(false);

  tools_->setVisible(QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier));
  // A second listener on the name: the form still receives the asterisk as ordinary text. Clearing
  // the name does not hide the tools again.
  connect(name_, &QLineEdit::textEdited, this, [this](const QString& name) {
    if (name == "*") tools_->show();
  });
}

// exec returns Accepted after accept has settled the question of overwriting, and creation then
// runs with the dialog hidden. A failure goes round again on the same object, so the entries are
// still there. Other outcomes end the loop, and kCreated is the one that counts as success.
bool CDlgProjectNew::Run() {
  while (exec() == Accepted) {
    const CreationForm::Outcome outcome = form_.Create(this);
    if (outcome != CreationForm::Outcome::kFailed) return outcome == CreationForm::Outcome::kCreated;
  }
  return false;
}

void CDlgProjectNew::accept() {
  // A refusal leaves the dialog open, so the user can change the entries.
  if (form_.ConfirmOverwrite()) QDialog::accept();
}

bool CDlgProjectNew::event(QEvent* event) {
  if (event->type() == QEvent::ApplicationPaletteChange) {
    QPalette banner = QGuiApplication::palette();
    banner.setColor(QPalette::Window, BannerColor(banner));
    entries_->setPalette(banner);
    entries_->setAutoFillBackground(true);
    separator_->hide();
  }
  return QDialog::event(event);
}

void CDlgProjectNew::Reload() {
  templates_->clear();  // Its rows stand for templates that reloading replaces.
  catalogue_.Reload();
  FillTypes();
  FillTemplates();
}

void CDlgProjectNew::FillTypes() {
  // Clearing the tree and setting its current node would otherwise run the handler that writes
  // type_filter_, and the filter to restore would be lost before the loop looks for it.
  const QSignalBlocker filling(types_);
  types_->clear();
  auto* const all = MakeChild<QTreeWidgetItem>(types_, QStringList{tr("<所有类型>")});
  all->setIcon(0, IconNamed("project"));
  all->setExpanded(true);
  types_->setCurrentItem(all);

  for (const std::string& type : catalogue_.Types()) {
    auto* const node = MakeChild<QTreeWidgetItem>(all, QStringList{ToQt(type)});
    node->setIcon(0, IconNamed("group"));
    if (!type.empty() && type == type_filter_) types_->setCurrentItem(node);
  }
  // The filtered type may have gone, for example when its last template was given another type.
  // The root is then current, and a filter left in place would give an empty list of templates.
  if (types_->currentItem() == all) type_filter_.clear();
}

// Lists the templates that the filter admits, under a heading for their type, and selects
// `to_select` if it is among them. After an edit that moves a template to a type outside the
// filter, nothing is selected.
void CDlgProjectNew::FillTemplates(const CQelDataTmpl* to_select) {
  templates_->clear();
  for (const std::string& type : catalogue_.Types()) {
    if (!type_filter_.empty() && type != type_filter_) continue;

    QTreeWidgetItem* const heading = AddHeading(*templates_, type);
    for (CQelDataTmpl* listed : catalogue_.OfType(type)) {
      auto* const row = MakeChild<TemplateRow>(heading, *listed);
      if (listed == to_select) templates_->setCurrentItem(row);
    }
  }

  // The form is told outright, because no signal comes when the selection was empty before and
  // still is.
  form_.SelectTemplate(SelectedTemplate());
  UpdateControls();
}

// value(0) gives null for an empty selection, and the cast gives null for a row that is no
// TemplateRow, so both cases come out as no template.
CQelDataTmpl* CDlgProjectNew::SelectedTemplate() const {
  const auto* const row = dynamic_cast<TemplateRow*>(templates_->selectedItems().value(0));
  return row ? &row->listed : nullptr;
}

void CDlgProjectNew::UpdateControls() {
  Show(*name_, form_.name());
  Show(*location_, form_.location());
  Show(*project_path_, form_.project_path());

  name_->setEnabled(form_.UsesName());
  location_->setEnabled(form_.UsesLocation());
  browse_location_->setEnabled(form_.UsesLocation());
  ok_->setEnabled(form_.IsComplete());
}

void CDlgProjectNew::NewTemplate() {
  const std::vector<std::string> types = catalogue_.Types();
  CQelDataTmpl& added = catalogue_.AddNew();
  // Rejected means that the new template was not saved, so its entry goes again. No reload has
  // happened on this path, and `added` is still valid.
  if (RunEditor(added, types) == Rejected) catalogue_.Forget(added);
}

void CDlgProjectNew::EditTemplate() {
  if (CQelDataTmpl* const selected = SelectedTemplate()) RunEditor(*selected, catalogue_.Types());
}

int CDlgProjectNew::RunEditor(CQelDataTmpl& edited, const std::vector<std::string>& types) {
  CDlgDataTmpl editor(edited, catalogue_.Folder(), types, this);
  const int result = RunDialog(editor);
  // Reloading replaces the templates, so `edited` must not be used after this; the return below
  // sees to that.
  if (result == CDlgDataTmpl::kDeleted) Reload();
  if (result != Accepted) return result;

  FillTypes();
  FillTemplates(&edited);
  return result;
}

}  // namespace lumbra
