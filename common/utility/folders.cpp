#include "common/utility/folders.h"

#include "platform/object/result.h"
#include "platform/object/text.h"
#include "platform/os/files.h"
#include "platform/os/settings_registry.h"
#include "platform/os/site.h"

namespace lumbra {

std::string CRGetInstallPath() {
  EnsureFolder(SiteFolder());
  return SiteFolder();
}

std::string CRGetTempPath() { return TemporaryFolder(); }

std::string CRGetWorkPath() { return DatabaseFolder(); }

bool CRGetWorkPath(std::string* folder) { return Give(folder, CRGetWorkPath()) == S_OK; }

std::string CRResolveEnvVariable(std::string_view text) {
  constexpr std::string_view kConfigRoot = "$[ConfigRoot]";
  constexpr std::string_view kMainRoot = "$[MainRoot]";
  if (!Contains(text, kConfigRoot) && !Contains(text, kMainRoot)) return std::string(text);

  const std::string path = ReplaceAll(NativePath(text).native(), kConfigRoot, SettingsFolder().native() + '/');
  return ReplaceAll(path, kMainRoot, SiteFolder().native() + '/');
}

bool CRResolveEnvVariable(std::string_view text, std::string* resolved) {
  std::string path = CRResolveEnvVariable(text);
  const bool replaced = path != text;
  *resolved = std::move(path);
  return replaced;
}

std::string CRGetPythonRule(std::string_view name) { return ReadSetting(kRulesKey, name).value_or(""); }

}  // namespace lumbra
