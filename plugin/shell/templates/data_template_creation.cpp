// How a template becomes data and project items.

#include "platform/os/messages.h"
#include "plugin/shell/templates/data_template.h"
#include "plugin/shell/templates/item_copier.h"
#include "plugin/shell/templates/wizards/data_wizard.h"
#include "suite/project/project_library.h"
#include "suite/shell/shell_calls.h"

namespace lumbra {
namespace {

/// A wizard that can say why it did nothing has not failed.
bool RunWizard(IQelDataWizard& wizard, QWidget* parent, std::string_view name, std::string_view target_url) {
  if (wizard.Execute(parent, name, target_url) == S_OK) return true;

  std::string message;
  wizard.get_LastMessage(&message);
  if (!message.empty()) _uiMsgInfo(message);
  return !message.empty();
}

void AppendResult(CQelProject* project, std::string_view group_path, const CQelDataTmplItem& item) {
  if (item.result_url.empty()) return;

  if (const std::optional<std::string> group = item.GroupName()) {
    CXAppendItem(project, CXEnsureGroup(project, group_path, *group), item.result_url);
  } else {
    CXAppendItem(project, group_path, item.result_url);
  }
}

}  // namespace

bool CQelDataTmpl::CopyData(std::string_view class_name_wanted, std::string_view target_url) {
  for (const auto& item : items) item->result_url.clear();

  const bool single = items.size() == 1;
  ItemCopier copier(database_.get(), target_url, single);
  for (const auto& item : items) {
    const std::string wanted =
        single && !class_name_wanted.empty() ? std::string(class_name_wanted) : item->ShortName();
    if (!copier.Copy(*item, wanted)) return false;
  }

  copier.ReportFailures();
  return true;
}

bool CQelDataTmpl::CreateData(CQelProject* project, std::string_view group_path, std::string_view data_name,
                              std::string_view target_url, QWidget* parent) {
  const bool created = CreateDataIn(project, group_path, data_name, target_url, parent);
  CLRefreshDataCatalogue();  // Even a failure may have left a new database or some classes behind.
  return created;
}

bool CQelDataTmpl::CreateDataIn(CQelProject* project, std::string_view group_path, std::string_view data_name,
                                std::string_view target_url, QWidget* parent) {
  std::string group(group_path.empty() ? kProjectRootPath : group_path);
  const Ref<IQelDataWizard> creator = CreateDataWizard(wizard.value);
  if (creator && creator->SetContext(project, this, group) == S_OK) {
    return RunWizard(*creator, parent, data_name, target_url);
  }

  // The name is that of a new project, of a single class, or of the group that holds several.
  const bool is_new_project = !CXIsOpened(project);
  if (!CopyData(is_new_project ? std::string_view() : data_name, target_url)) return false;

  if (is_new_project) {
    if (!CXCreateProject(project)) return false;
    CXSetMainStorage(project, target_url);
  } else if (items.size() > 1) {
    group = CXGetItemDcPath(project, CXEnsureGroup(project, group, data_name));
  }

  for (const auto& item : items) AppendResult(project, group, *item);
  return true;
}

}  // namespace lumbra
