#include "plugin/shell/dialogs/project_pool.h"

#include "common/utility/paths.h"
#include "platform/object/text.h"
#include "platform/os/messages.h"
#include "platform/os/site.h"
#include "plugin/shell/workspace/project_files.h"

namespace lumbra {
namespace {

namespace fs = std::filesystem;

constexpr char kPoolFilter[] = "(*.xml)";

}  // namespace

fs::path OTGetLocalPath() { return SiteFolder() / "tasks"; }

std::vector<fs::path> OfflineTaskFiles() { return FindFiles(OTGetLocalPath(), "*.qelproj", /*recursive=*/true); }

std::vector<fs::path> PoolFiles() {
  std::vector<fs::path> files = FindFiles(CatalogueFolder(), "*.xml", /*recursive=*/false);
  std::erase_if(files, [](const fs::path& file) { return EqualsNoCase(file.filename().native(), "Template.xml"); });
  return files;
}

fs::path ImportIntoPool() {
  fs::path copy;
  for (const fs::path& file : AskForFiles({FileQuestion::Purpose::kOpen, "导入", kPoolFilter})) {
    copy = CatalogueFolder() / file.filename();
    CTCopyPath(file.native(), copy.native());
  }
  return copy;
}

void ExportFromPool(std::span<const fs::path> files) {
  if (files.empty()) return;

  const bool single = files.size() == 1;
  const std::optional<fs::path> chosen =
      AskForFile(single ? FileQuestion{FileQuestion::Purpose::kSave, "导出", kPoolFilter, {}, /*add_extension=*/false}
                        : FileQuestion{FileQuestion::Purpose::kFolder, "导出"});
  if (!chosen) return;

  std::vector<std::string> failed;
  for (const fs::path& file : files) {
    const std::string copy = single ? chosen->native() + ".xml" : (*chosen / file.filename()).native();
    if (!CTCopyPath(file.native(), copy)) failed.push_back(copy);
  }
  failed.empty() ? _uiMsgInfo("导出成功.") : _uiMsgError("导出失败\n无法写入以下文件:\n" + Join(failed, "\n"));
}

void DeleteFromPool(std::span<const fs::path> files) {
  if (files.empty()) return;
  if (_uiMessageBox({"确定要删除指定的文件?", MessageKind::kQuestion, Buttons::kOkCancel}) != Answer::kOk) return;

  std::error_code ignored;
  for (const fs::path& file : files) fs::remove(file, ignored);
}

}  // namespace lumbra
