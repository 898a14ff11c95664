#pragma once

#include <QDialog>

#include "plugin/shell/templates/creation_form.h"
#include "plugin/shell/templates/template_catalogue.h"

class QFrame;
class QLineEdit;
class QToolBar;
class QTreeWidget;

namespace lumbra {

/// Lists the site's templates by type, and creates a project or data from the one that the user picks. Holding Alt as
/// it opens, or typing "*" as the name, shows the tools that make and change templates.
class CDlgProjectNew final : public QDialog {
 public:
  explicit CDlgProjectNew(CreationForm form, QWidget* parent = nullptr);

  /// Shows the dialog, which is hidden while it works and comes back after a failure. Whether all was done.
  bool Run();

  void accept() override;

 protected:
  bool event(QEvent* event) override;

 private:
  QLayout* LayOutLists();
  QString WhereThingsAre() const;
  void FillEntries();
  void FillToolBar();

  void Reload();
  void FillTypes();
  void FillTemplates(const CQelDataTmpl* to_select = nullptr);
  CQelDataTmpl* SelectedTemplate() const;
  void UpdateControls();

  void NewTemplate();
  void EditTemplate();
  int RunEditor(CQelDataTmpl& edited, const std::vector<std::string>& types);

  CreationForm form_;
  TemplateCatalogue catalogue_;
  std::string type_filter_;

  QTreeWidget* types_;
  QTreeWidget* templates_;
  QToolBar* tools_;
  QWidget* entries_;
  QFrame* separator_;
  QLineEdit* name_;
  QLineEdit* location_;
  QLineEdit* project_path_;
  QPushButton* browse_location_ = nullptr;
  QPushButton* ok_ = nullptr;
};

}  // namespace lumbra
