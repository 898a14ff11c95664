#include "platform/os/components.h"

#include "platform/object/shared_library.h"
#include "platform/os/messages.h"
#include "platform/os/settings_registry.h"
#include "platform/os/site.h"

namespace lumbra {
namespace {

constexpr std::string_view kComponentsKey = "Components";
constexpr std::string_view kPathValue = "path";

std::string KeyOf(const std::string& library) { return std::string(kComponentsKey) + "\\" + library; }

}  // namespace

bool RegisterComponents(const std::filesystem::path& library, std::string* error) {
  const std::filesystem::path path = std::filesystem::absolute(library);
  if (!SharedLibrary::Load(path, error)) return false;
  if (WriteSetting(KeyOf(path.filename().string()), kPathValue, SiteRelativePath(path).string())) return true;

  *error = "the site's settings cannot be written";
  return false;
}

void LoadRegisteredComponents() {
  for (const std::string& name : SettingSubkeys(kComponentsKey)) {
    const auto path = ReadSetting(KeyOf(name), kPathValue);
    if (std::string error; path && !SharedLibrary::Load(SiteFolder() / *path, &error)) DebugOutput(error);
  }
}

}  // namespace lumbra
