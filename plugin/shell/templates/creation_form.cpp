#include "plugin/shell/templates/creation_form.h"

#include <fmt/format.h>

#include "common/data/naming/data_url.h"
#include "common/data/naming/databases.h"
#include "common/utility/folders.h"
#include "common/utility/paths.h"
#include "platform/os/files.h"
#include "platform/os/messages.h"
#include "plugin/shell/templates/data_template.h"
#include "plugin/shell/templates/wizards/data_wizard.h"
#include "plugin/shell/workspace/project_files.h"
#include "suite/project/project_library.h"
#include "suite/shell/data/data_browser.h"
#include "suite/shell/shell_calls.h"

namespace lumbra {
namespace {

namespace fs = std::filesystem;

int32_t OptionsOf(const CQelDataTmpl& selected) {
  int32_t options = IQelDataWizard::kUsesName | IQelDataWizard::kUsesLocation;
  if (const Ref<IQelDataWizard> wizard = CreateDataWizard(selected.wizard.value)) wizard->get_Options(&options);
  return options;
}

/// The file of that name in the folder, or beside the file and of its type.
fs::path FileNamed(const std::string& name, fs::path place) {
  if (IsFolder(place)) place /= "";
  const std::string extension = place.has_extension() ? place.extension().string() : std::string(kProjectExtension);
  return place.replace_filename(name + extension);
}

}  // namespace

CreationForm::CreationForm(CQelProject* project, std::string_view group_path, std::string_view storage)
    : project_(project),
      group_path_(group_path),
      kind_(CXIsOpened(project) ? TemplateKind::kData : TemplateKind::kProject),
      name_(kind_ == TemplateKind::kProject ? "<未命名>" : "<数据未命名>"),
      location_(storage.empty() ? kDefaultStorage : storage) {
  if (!CXGetProjectPathName(project, &project_path_)) project_path_ = CatalogueFolder() / "";
  // The catalogue shows the database that the user is offered as soon as it exists, even if nothing is made in it.
  if (storage.empty() && !CQelDataUrl(kDefaultStorage).IsExist() && CSEnsureMasterDataBase()) CLRefreshDataCatalogue();
}

void CreationForm::SelectTemplate(const CQelDataTmpl* selected) {
  description_file_ = selected ? selected->GetDescriptionPath() : fs::path();
  options_ = selected ? OptionsOf(*selected) : 0;
}

void CreationForm::TypeName(std::string_view name) {
  name_ = name;
  if (kind_ != TemplateKind::kProject || !path_follows_name_) return;
  if (CTIsPathValid(name)) project_path_ = FileNamed(name_, NativePath(project_path_));
}

void CreationForm::TypeProjectPath(std::string_view path) {
  project_path_ = path;
  path_follows_name_ = IsFolder(NativePath(path));
}

void CreationForm::BrowseLocation() {
  const std::string rule = CRGetPythonRule("GDBDirectory_gdb");
  const std::vector<std::string> chosen =
      BrowseForData(rule.empty() ? "地理数据库或要素数据集|gdb;ds||" : rule, /*multiple=*/false, location_);
  if (!chosen.empty()) location_ = CQelDataUrl(chosen.front()).FormatGDataBaseOrDs(/*without_login=*/true);
}

void CreationForm::BrowseProjectPath() {
  std::optional<fs::path> chosen =
      AskForFile({FileQuestion::Purpose::kSave, "工程文件", "工程文件(*.qelproj)", NativePath(project_path_)});
  if (!chosen) return;

  // The file dialog has asked about the file as it was chosen, not about one with another extension.
  confirmed_path_ = *chosen;
  // A chosen file counts as typed, so that a name typed afterwards does not replace it.
  TypeProjectPath(chosen->replace_extension(kProjectExtension).string());
}

bool CreationForm::UsesName() const { return options_ & IQelDataWizard::kUsesName; }

bool CreationForm::UsesLocation() const { return options_ & IQelDataWizard::kUsesLocation; }

bool CreationForm::IsComplete() const {
  if (description_file_.empty()) return false;
  if (UsesName() && !CTIsPathValid(name_)) return false;
  if (UsesLocation() && !CSUrlIsDs(location_, /*or_database=*/true)) return false;
  return kind_ == TemplateKind::kData || !project_path_.empty();
}

bool CreationForm::ConfirmOverwrite() {
  if (kind_ == TemplateKind::kData || project_path_ == confirmed_path_ || !IsFile(NativePath(project_path_)))
    return true;

  const std::string question = fmt::format("文件已存在\n{} 已存在，是否覆盖？", project_path_);
  if (!AskYesNo(question)) return false;
  confirmed_path_ = project_path_;
  return true;
}

CreationForm::Outcome CreationForm::Create(QWidget* parent) const {
  // The files may have gone since they were listed.
  CQelDataTmpl chosen;
  chosen.Load(description_file_);
  if (chosen.name.value.empty() || !chosen.OpenData()) {
    _uiMsgError(kDamagedTemplateMessage);
    return Outcome::kFailed;
  }

  if (!chosen.CreateData(project_, group_path_, name_, location_, parent) || !CXIsOpened(project_)) {
    _uiMsgError("未知错误\n无法创建该文档，且无法定位错误，请联系技术支持人员。");
    return Outcome::kFailed;
  }
  if (kind_ == TemplateKind::kData || CXSaveProjectAs(project_, project_path_)) return Outcome::kCreated;

  CXSetDirty(project_, true);
  return Outcome::kNotSaved;
}

}  // namespace lumbra
