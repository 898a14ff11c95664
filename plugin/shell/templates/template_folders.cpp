#include "plugin/shell/templates/template_folders.h"

#include "common/utility/folders.h"
#include "common/utility/paths.h"
#include "platform/os/files.h"

namespace lumbra {

namespace fs = std::filesystem;

std::vector<fs::path> TemplateRoots(TemplateKind kind) {
  std::vector<fs::path> roots{CRGetInstallPath(), CRResolveEnvVariable("$[ConfigRoot]")};
  for (fs::path& root : roots) {
    root /= kind == TemplateKind::kProject ? "VarnTemplate/Projects" : "VarnTemplate/Data";
    EnsureFolder(root);
  }
  return roots;
}

bool IsTemplateRoot(const fs::path& folder) {
  for (const TemplateKind kind : {TemplateKind::kProject, TemplateKind::kData}) {
    for (const fs::path& root : TemplateRoots(kind)) {
      if (std::error_code ignored; fs::equivalent(root, folder, ignored)) return true;
    }
  }
  return false;
}

std::vector<fs::path> FindDescriptions(const fs::path& folder) {
  return FindFiles(folder, "*.xml", /*recursive=*/true);
}

}  // namespace lumbra
