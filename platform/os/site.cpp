/*
 * One path, held for the whole process by `TheSite`, decides where everything else lies. It begins
 * as the default folder and `OpenSite` overwrites it without a lock, hence before other threads
 * start. The folder functions derive their paths from it at each call, so they follow a change of
 * site. It is kept normalised because `SiteRelativePath` compares paths by their text alone.
 */
#include "platform/os/site.h"

#include <cstdlib>

#include "platform/os/files.h"

namespace lumbra {
namespace {

namespace fs = std::filesystem;

// Makes the path absolute and resolves "." and ".." by text, without following links. A trailing
// slash leaves an empty file name, which is cut off: "/a/b/" becomes "/a/b".
fs::path Normalised(const fs::path& path) {
  std::error_code ignored;
  const fs::path normal = fs::absolute(path, ignored).lexically_normal();
  return normal.has_filename() ? normal : normal.parent_path();
}

fs::path& TheSite() {
  static fs::path site = DefaultSiteFolder();
  return site;
}

fs::path SubFolder(const char* name) {
  const fs::path folder = TheSite() / name;
  EnsureFolder(folder);
  return folder;
}

// A variable that is unset and one that is empty look the same to the caller.
fs::path PathFromEnvironment(const char* variable) {
  const char* const value = std::getenv(variable);
  return value ? value : "";
}

}  // namespace

void OpenSite(const fs::path& folder) { TheSite() = Normalised(folder); }

fs::path DefaultSiteFolder() {
  const fs::path data_home = PathFromEnvironment("XDG_DATA_HOME");
  // With XDG_DATA_HOME as "/srv/data" this is "/srv/data/lumbra". Without it, a HOME of "/home/u"
  // gives "/home/u/.local/share/lumbra".
  return Normalised((data_home.empty() ? PathFromEnvironment("HOME") / ".local/share" : data_home) / "lumbra");
}

fs::path SiteFolder() { return TheSite(); }
fs::path DatabaseFolder() { return SubFolder("databases"); }
// The desktop's project dialogs start in "目录系统" of the settings, so projects lie there. Older sites kept theirs in
// "projects", which their deployments still name.
fs::path ProjectFolder() { return SubFolder("settings/目录系统"); }
fs::path SettingsFolder() { return SubFolder("settings"); }
fs::path TemporaryFolder() { return SubFolder("temp"); }

fs::path ExecutableFolder() {
  std::error_code ignored;
  // When the link cannot be read, the result is an empty path.
  return fs::read_symlink("/proc/self/exe", ignored).parent_path();
}

fs::path SiteRelativePath(const fs::path& path) {
  const fs::path absolute = Normalised(path);
  const fs::path relative = absolute.lexically_relative(TheSite());
  // With the site "/s", "/s/temp/a" is stored as "temp/a", while "/t/a" would become "../t/a" and
  // so stays absolute. Comparing the whole first step keeps a folder named "..x" inside.
  return relative.empty() || *relative.begin() == ".." ? absolute : relative;
}

}  // namespace lumbra
