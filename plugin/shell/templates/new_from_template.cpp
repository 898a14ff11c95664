/*
 * Creates projects and data from templates, through the dialog or, for a project, also silently by
 * the template's name.
 */
#include "plugin/shell/templates/new_from_template.h"

#include "plugin/shell/templates/dialogs/new_dialog.h"
#include "suite/project/project_library.h"
#include "suite/shell/shell_calls.h"

namespace lumbra {
namespace {

bool Instantiate(CQelProject* project, std::string_view template_name, std::string_view storage) {
  const std::filesystem::path description_file = FindProjectTemplate(template_name);
  CQelDataTmpl found;
  // The steps run in order and stop at the first failure. The project is checked last because
  // CreateData also returns true when a wizard ended with a message, perhaps without opening a
  // project.
  return !description_file.empty() && found.Load(description_file) && found.OpenData() &&
         found.CreateData(project, {}, {}, storage, nullptr) && CXIsOpened(project);
}

bool CreateSilently(CQelProject* project, std::string_view path, std::string_view storage,
                    std::string_view template_name) {
  // A template that is not found or fails gives way to a plain project. The main storage is set
  // just in this branch, since CreateDataIn sets it for a new project when no wizard takes over.
  if (!Instantiate(project, template_name, storage)) {
    if (!CXCreateProject(project)) return false;
    CXSetMainStorage(project, storage);
  }
  return path.empty() || CXSaveProjectAs(project, path);
}

bool AskAndCreate(CQelProject* project, std::string_view group_path, std::string_view storage) {
  return project && CDlgProjectNew(CreationForm(project, group_path, storage), DialogParent()).Run();
}

}  // namespace

int CreateProjectFromTemplate(CQelProject* project, IHostDocumentRoot* document, std::string_view path,
                              std::string_view main_storage, std::string_view template_name, uint32_t flags) {
  if (!CXAttachDocument(project, document)) return 0;
  // The path and the template name play no part when the user is asked.
  if (!(flags & kFromTemplateSilently)) return AskAndCreate(project, kProjectRootPath, main_storage);
  return CreateSilently(project, path, main_storage.empty() ? kDefaultStorage : main_storage, template_name);
}

int CreateDataFromTemplate(CQelProject* project, std::string_view group_path, std::string_view storage,
                           std::string_view /*template_name*/, uint32_t /*flags*/) {
  return AskAndCreate(project, group_path, storage);
}

}  // namespace lumbra
