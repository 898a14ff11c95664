#include "plugin/shell/workspace/project_tree.h"

#include <fmt/format.h>

#include <QMimeData>

#include "platform/os/files.h"
#include "platform/os/site.h"
#include "plugin/shell/workspace/menu_files.h"
#include "suite/project/items/node_types.h"
#include "suite/shell/host/command_library.h"
#include "suite/shell/shell_calls.h"
#include "suite/widgets/qt_types.h"

namespace lumbra {
namespace {

/// Where a menu's icon files are: the data center's "MenuPath", else the resources beside the program's folder.
std::filesystem::path MenuResourceFolder(const CDataCenter& center) {
  const std::string configured = center.GetDCAttr("MenuPath");
  return configured.empty() ? ExecutableFolder() / ".." / "DataCenter" / "Res" : NativePath(configured);
}

/// Makes a folder the process's current one for as long as it lives, since the host's menu reads its icon files
/// relative to that. A folder that is not there changes nothing.
class ScopedCurrentFolder {
 public:
  explicit ScopedCurrentFolder(const std::filesystem::path& folder) {
    std::error_code failed;
    std::filesystem::current_path(folder, failed);
    if (failed) earlier_.clear();
  }
  ScopedCurrentFolder(const ScopedCurrentFolder&) = delete;
  ScopedCurrentFolder& operator=(const ScopedCurrentFolder&) = delete;
  ~ScopedCurrentFolder() {
    std::error_code ignored;
    if (!earlier_.empty()) std::filesystem::current_path(earlier_, ignored);
  }

 private:
  std::filesystem::path earlier_ = CurrentFolder();

  static std::filesystem::path CurrentFolder() {
    std::error_code ignored;
    return std::filesystem::current_path(ignored);
  }
};

}  // namespace

void CQelProjectTree::OnRightClick() {
  if (!GetDataCenter() || !module_) return;

  const std::vector<std::string> paths = SelectedPaths();
  if (paths.size() == 1) ShowItemMenu(CaretPath());
  if (paths.size() > 1) ShowMultipleMenu(paths);
}

void CQelProjectTree::ShowItemMenu(const std::string& path) {
  CDcNode node;
  if (!node.Open(GetDataCenter(), path)) return;

  const std::string type = node.GetValue(kNodeTypeKey);
  const std::string reference = node.GetValue(kMenuKey);
  if (!WriteMenuForType(type, MenuFilePath(reference)) && node.GetURL().empty())
    WriteMenuForType(kRootMenu, MenuFilePath(reference));

  const ScopedCurrentFolder resources(MenuResourceFolder(*GetDataCenter()));
  AskForMenu(node.GetURL(), "@" + path);
}

void CQelProjectTree::ShowMultipleMenu(const std::vector<std::string>& paths) {
  const std::string reference = GetDataCenter()->GetDCAttr("MultipleMenu");
  if (reference.empty()) return;

  WriteMenuForType(kMultipleSelectionMenu, MenuFilePath(reference));
  AskForMenu("", reference + "@" + Join(paths, "\n") + "\n");
}

void CQelProjectTree::AskForMenu(std::string sender, std::string argument) {
  module_->SetEvent(
      CreateEventArg({std::move(sender), std::string(kContextMenuTarget), std::move(argument), this}).get());
}

bool CQelProjectTree::OnDrop(const QMimeData& data, QPoint point) {
  CLExitCurrTool();
  if (!data.hasText()) return CQelDcTreeCtrl::OnDrop(data, point);

  const std::optional<DropTarget> target = DragDcTest(point);
  const std::string text = FromQt(data.text().trimmed());
  if (!target || !Contains(text, "GDBP://")) return false;

  urls_dropped(fmt::format("{};{};{}", target->path, target->marker, text));
  return true;
}

}  // namespace lumbra
