#pragma once

#include <QDialog>
#include <QIcon>

#include "plugin/shell/templates/template_edit.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace lumbra {

class CQelDataTmplGrid;

inline constexpr int kTemplateIconSize = 32;

/// The template's own icon, or the default one when it has none that loads.
QIcon IconOf(const CQelDataTmpl& shown);

/// The template editor. It ends accepted when the template was saved, and rejected when it is as it was.
class CDlgDataTmpl final : public QDialog {
 public:
  /// The third result: the template was deleted, or that was tried.
  static constexpr int kDeleted = 3;

  /// A new template is saved below `root`.
  CDlgDataTmpl(CQelDataTmpl& edited, const std::filesystem::path& root, const std::vector<std::string>& known_types,
               QWidget* parent = nullptr);

  void accept() override;
  void reject() override;

 private:
  QLayout* LayOutTexts(const std::vector<std::string>& known_types);
  QLayout* LayOutIcon();
  QLayout* LayOutData();
  QWidget* MakeButtons();

  void ImportData(bool structure_only);
  void SetIcon(const std::filesystem::path& file);
  void ShowIcon();

  CQelDataTmpl& edited_;
  TemplateEdit edit_;
  QLineEdit* name_;
  QLineEdit* alias_;
  QComboBox* type_;
  QLineEdit* description_;
  QLineEdit* wizard_;
  QLabel* icon_;
  CQelDataTmplGrid* grid_;
};

}  // namespace lumbra
