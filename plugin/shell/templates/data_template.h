#pragma once

#include <filesystem>
#include <memory>

#include "plugin/shell/templates/template_item.h"

class QWidget;

namespace lumbra {

class CGDataBase;
class CQelProject;

inline constexpr std::string_view kTemplateDescriptionFile = "QelTmplDesc.xml";

/// A package from which data and project items are made: a folder with a description, and either classes in an archive
/// or the name of a wizard. Its `name` is its identifier. The folder may come from anybody, so nothing stored in it is
/// trusted to name a file. See docs/formats/template.md.
class CQelDataTmpl final : public CQelDataTmplItem {
 public:
  CQelDataTmpl();
  ~CQelDataTmpl() override;

  /// Always true: a description that cannot be read leaves the template without a name.
  bool Load(const std::filesystem::path& description_file);
  /// Carries out the removals and imports that the items ask for. An item whose import fails keeps its source URL, and
  /// does not fail the save. The description and the archive change together, even if the process dies.
  bool Save(const std::filesystem::path& description_file);
  /// Discards every change since the last load or save.
  bool Revert();
  /// Deletes the template's folder, unless that is one of those in which all templates lie.
  bool RemoveTemplate();

  /// Unpacks the classes into a temporary database, and drops the items that have none. False for a damaged archive:
  /// the items then stay, and saving fails until `FreeData`.
  bool OpenData();
  bool FreeData();

  /// Copies the classes into a database or a dataset, and asks about those that exist. `class_name_wanted` renames a
  /// single item. False when the user cancels; classes that cannot be copied are only reported.
  bool CopyData(std::string_view class_name_wanted, std::string_view target_url);
  /// Runs the wizard, or else copies the classes and appends them to the project, which is created when it is not open.
  bool CreateData(CQelProject* project, std::string_view group_path, std::string_view data_name,
                  std::string_view target_url, QWidget* parent);

  const std::filesystem::path& GetDescriptionPath() const { return description_file_; }
  std::filesystem::path GetFolder() const { return description_file_.parent_path(); }
  /// Empty for a template that was neither loaded nor saved.
  std::filesystem::path GetFilePath(std::string_view file_name = {}) const;

  /// Chooses the icon that the next save stores; an empty path means the default icon. Answers `GetIconPath`.
  std::filesystem::path SetIconSource(const std::filesystem::path& file);
  /// Empty for the default icon.
  std::filesystem::path GetIconPath() const;

  CQelProp<std::string> alias{*this, "m_strAlias"};
  CQelProp<std::string> type{*this, "m_strType"};
  CQelProp<std::string> description{*this, "m_strDesc"};
  /// The class ID or ProgID of an `IQelDataWizard`.
  CQelProp<std::string> wizard{*this, "m_strWizard"};
  CQelProp<std::string> icon{*this, "m_strIcon"};
  CQelPropArray<CQelProp<std::string>> files{*this, "m_arrFiles"};

 private:
  bool CreateDataIn(CQelProject* project, std::string_view group_path, std::string_view data_name,
                    std::string_view target_url, QWidget* parent);
  bool StageData();
  void ImportItems();
  bool SaveIcon();
  std::filesystem::path StoredIcon() const;

  CQelPropNode root_;
  std::filesystem::path description_file_;
  std::unique_ptr<CGDataBase> database_;
  bool archive_damaged_ = false;
  /// Nothing while the icon is unchanged; an empty path for its removal.
  std::optional<std::filesystem::path> icon_source_;
};

}  // namespace lumbra
