/*
 * Asks the user for project files to open or save, and picks between saving and exporting by the
 * extension of the chosen file.
 */
#include "plugin/shell/workspace/project_files.h"

#include "common/utility/folders.h"
#include "common/utility/wait_cursor.h"
#include "platform/object/text.h"
#include "platform/os/files.h"
#include "plugin/shell/projection/layer_kinds.h"
#include "suite/project/project_library.h"

namespace lumbra {
namespace {

const std::string kFormats = "工程文件(*.qelproj);;目录系统文件(*.xml);;地图文档(*.map)";

}  // namespace

std::filesystem::path CatalogueFolder() { return CRResolveEnvVariable("$[ConfigRoot]目录系统"); }

std::optional<std::filesystem::path> AskForProjectToOpen() {
  // Put in front of kFormats, so that the filter for all supported types comes first in the list.
  return AskForFile({FileQuestion::Purpose::kOpen, "打开文件", "所有支持的类型(*.xml *.qelproj *.map);;" + kFormats,
                     CatalogueFolder()});
}

std::optional<std::filesystem::path> AskWhereToSave(const CQelProject* project) {
  // Stays empty if the project yields no path; the question is asked all the same.
  std::string path;
  CXGetProjectPathName(project, &path);
  return AskForFile({FileQuestion::Purpose::kSave, "另存为", kFormats, path});
}

bool SaveOrExport(CQelProject* project, const std::filesystem::path& file) {
  const CQelWaitCursor waiting;
  const ScopedRememberedStates states;
  // "plan.MAP" is exported like "plan.map"; a name without an extension falls through to saving.
  if (EqualsNoCase(file.extension().string(), ".map")) return CXExportMap(project, file.string());
  if (EqualsNoCase(file.extension().string(), ".xml")) return CXExportXml(project, file.string());
  return CXSaveProjectAs(project, file.string());
}

}  // namespace lumbra
