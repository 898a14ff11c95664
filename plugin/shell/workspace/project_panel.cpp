/*
 * Keeps at most one project and the tree that shows it. Creating or opening one goes through
 * ReplaceProjectObject, which closes the present project first and registers the new object
 * globally. The tree receives the data center once the project has been created or opened, and
 * DropProjectObject takes it away again before the object is freed. Operations that change a
 * project end in MarkDirty, or in NoteChange if the map must be redrawn as well.
 */
#include "plugin/shell/workspace/project_panel.h"

#include <fmt/format.h>

#include <QVBoxLayout>

#include "common/data/host/host_calls.h"
#include "common/utility/wait_cursor.h"
#include "lumbra/document/map/map_interfaces.h"
#include "platform/os/files.h"
#include "plugin/shell/projection/layer_kinds.h"
#include "plugin/shell/templates/new_from_template.h"
#include "plugin/shell/workspace/project_files.h"
#include "plugin/shell/workspace/project_tree.h"
#include "plugin/shell/workspace/relocate_dialog.h"
#include "suite/shell/properties/property_sheets.h"
#include "suite/shell/shell_calls.h"
#include "suite/widgets/dialogs.h"
#include "suite/widgets/qt_types.h"

namespace lumbra {

CDlgQelProject::CDlgQelProject(QWidget* parent) : QWidget(parent), tree_(MakeChild<CQelProjectTree>(this)) {
  auto* const layout = MakeChild<QVBoxLayout>(this);
  layout->setContentsMargins({});
  layout->addWidget(tree_);

  tree_->urls_dropped = std::bind_front(&CDlgQelProject::OnTreeUrlsDropped, this);
  tree_->state_toggled = std::bind_front(&CDlgQelProject::OnTreeStateToggled, this);
  // Comes after the tree is set up, because both outcomes, a new project or a dropped one, use the
  // tree.
  CreateEmptyProject();
}

// The tree still exists here, since QWidget deletes its children in its own destructor, which runs
// later. The project is dropped without going through CloseProject.
CDlgQelProject::~CDlgQelProject() { DropProjectObject(); }

void CDlgQelProject::SetAppModule(IDCAppModule* module) { tree_->SetIDCAppModule(module); }

bool CDlgQelProject::ReplaceProjectObject() {
  // If closing fails, the present project stays in place and the caller has to give up.
  if (project_ && !CloseProject()) return false;
  project_ = CXCreateQelData(&center_);
  CLSetGlobalQelData(GetProject());
  return project_ != nullptr;
}

void CDlgQelProject::DropProjectObject() {
  // The tree and then the global pointer let go before the object is freed, so that neither is
  // left pointing at it.
  tree_->SetDataCenter(nullptr);
  if (project_) CLSetGlobalQelData(nullptr);
  project_.reset();
}

bool CDlgQelProject::MarkDirty() {
  CXSetDirty(GetProject(), true);
  return true;
}

bool CDlgQelProject::NoteChange() {
  MarkDirty();
  EHInvalidate();
  return true;
}

bool CDlgQelProject::CreateEmptyProject() {
  // Closing comes first, so a failure further down leaves the panel without its former project.
  // ReplaceProjectObject then finds nothing left to close.
  if (project_ && !CloseProject()) return false;
  const Ref<IHostDocumentRoot> document = AmpGetCurrentDocument();
  if (!document || !ReplaceProjectObject() || !CXAttachDocument(GetProject(), document.get())) return false;

  // A project that could not be created is dropped at once, which is why the result can be read
  // from project_.
  CXCreateProject(GetProject()) ? tree_->SetDataCenter(GetDataCenter()) : DropProjectObject();
  return project_ != nullptr;
}

bool CDlgQelProject::CreateProject(std::string_view path, std::string_view template_name, bool path_given) {
  if (!ReplaceProjectObject()) return false;

  const uint32_t flags = path_given ? kFromTemplateSilently : 0;
  const bool created =
      CreateProjectFromTemplate(GetProject(), AmpGetCurrentDocument().get(), path, {}, template_name, flags) > 0;
  if (IsProjectOpened()) {  // Also one that could not be saved.
    const CQelWaitCursor waiting;
    tree_->SetDataCenter(GetDataCenter());
    EHInvalidate();
  }
  // May be false although the tree shows the project, because the two are decided separately.
  return created;
}

bool CDlgQelProject::OpenProject(std::string_view path) {
  const std::optional<std::filesystem::path> chosen = path.empty() ? AskForProjectToOpen() : NativePath(path);
  if (!chosen) return false;

  std::error_code unresolved;
  // "/data/a/../b.qelproj" becomes "/data/b.qelproj", so that the comparison after opening is
  // between plain absolute paths.
  const std::string file = std::filesystem::absolute(*chosen, unresolved).lexically_normal();
  if (unresolved) return false;
  // Checked before the project is replaced, so a wrong path leaves the present one open.
  if (!IsFile(file)) {
    _uiMsgWarning(file + "文件不存在.");
    return false;
  }
  if (!ReplaceProjectObject() || !CXAttachDocument(GetProject(), AmpGetCurrentDocument().get())) return false;

  if (!OpenWithoutRedrawing(file)) return false;
  // A path that differs after opening means that the project now lives in another file, and the
  // user is told its name. A difference in case alone is ignored.
  if (std::string now; CXGetProjectPathName(GetProject(), &now) && !EqualsNoCase(now, file)) {
    _uiMsgInfo(fmt::format("已将当前打开的工程保存为较新的文件格式：“{}”", now));
  }
  tree_->SetDataCenter(GetDataCenter());
  return true;
}

bool CDlgQelProject::OpenWithoutRedrawing(const std::string& file) {
  const CQelWaitCursor waiting;
  // Redrawing must be switched on again on both outcomes, so there must be no return between the
  // two calls.
  CLSetMapRedraw(false);
  const bool opened = CXOpenProject(GetProject(), file);
  if (!opened) DropProjectObject();
  CLSetMapRedraw(true);
  EHInvalidate();
  return opened;
}

bool CDlgQelProject::CloseProject() {
  const CQelWaitCursor waiting;
  const ScopedRememberedStates states;
  // On failure nothing has been dropped yet, and the panel goes on with the same project.
  if (project_ && !CXCloseProject(GetProject())) return false;

  DropProjectObject();
  EHInvalidate();
  CMReleaseMetaCache();
  return true;
}

bool CDlgQelProject::SaveProject() {
  const CQelWaitCursor waiting;
  const ScopedRememberedStates states;
  return CXSaveProject(GetProject());
}

bool CDlgQelProject::SaveProjectAs(std::string_view path) {
  if (!project_) return false;
  // An empty path asks the user; a cancelled question gives no file and so false.
  const std::optional<std::filesystem::path> file = path.empty() ? AskWhereToSave(GetProject()) : NativePath(path);
  return file && SaveOrExport(GetProject(), *file);
}

bool CDlgQelProject::EditProjectProperty() {
  Ref<IMap> map;
  // Each step runs only if the one before succeeded, so a cancelled dialog does not mark the
  // project as changed.
  return CXGetMap(GetProject(), &map) && EditMapProperties(*map) && NoteChange();
}

bool CDlgQelProject::OnCommand(int32_t command) {
  switch (command) {
    case kNewProjectCommand:
      // Empty arguments leave the choices to the user; false means that no path was given.
      return CreateProject({}, {}, false);
    case kSaveProjectCommand:
      return SaveProject();
    case kSaveProjectAsCommand:
      return SaveProjectAs({});
    default:
      // Tells the caller that the command is not one of the panel's; a command that failed gives
      // false as well.
      return false;
  }
}

bool CDlgQelProject::RelocateProject() {
  CDlgProjectRelocate dialog(this);
  return RunDialog(dialog) == QDialog::Accepted;
}

}  // namespace lumbra
