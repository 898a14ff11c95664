#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "plugin/shell/templates/template_folders.h"

class QWidget;

namespace lumbra {

class CQelDataTmpl;
class CQelProject;

inline constexpr std::string_view kDefaultStorage = "GDBP://KorvelLocal/TZDBMASTER";
inline constexpr std::string_view kDamagedTemplateMessage =
    "加载模板失败\n这可能是因为存储服务未打开，或模板文件已损坏。";

/// What the user enters to create something from a template, and the rules among those entries. It makes a project of a
/// project object that is not open, and data in one that is.
class CreationForm {
 public:
  enum class Outcome {
    kCreated,
    kFailed,    ///< The user was told, and may try again.
    kNotSaved,  ///< The user was told; what was created stays open and modified.
  };

  /// An empty `storage` stands for the default one, which is then made sure to exist.
  CreationForm(CQelProject* project, std::string_view group_path, std::string_view storage);

  TemplateKind kind() const { return kind_; }
  const std::string& name() const { return name_; }
  const std::string& location() const { return location_; }
  const std::string& project_path() const { return project_path_; }

  /// Null for none.
  void SelectTemplate(const CQelDataTmpl* selected);
  /// The project's file takes the name too, unless the user typed a file of their own.
  void TypeName(std::string_view name);
  void SetLocation(std::string_view url) { location_ = url; }
  void TypeProjectPath(std::string_view path);
  void BrowseLocation();
  void BrowseProjectPath();

  bool UsesName() const;
  bool UsesLocation() const;
  bool IsComplete() const;

  /// Asks when the project's file exists, unless the user has agreed to overwrite that very file.
  bool ConfirmOverwrite();
  Outcome Create(QWidget* parent) const;

 private:
  CQelProject* project_;
  std::string group_path_;
  TemplateKind kind_;

  std::filesystem::path description_file_;
  int32_t options_ = 0;
  std::string name_;
  std::string location_;
  std::string project_path_;
  std::string confirmed_path_;
  bool path_follows_name_ = true;
};

}  // namespace lumbra
