#pragma once

#include <filesystem>

// A site is the one folder that holds everything an installation keeps. It can be moved, so what is stored in it names
// other things in it relatively. State that belongs to a site must follow `SiteFolder`, which tests change.

namespace lumbra {

/// Makes `folder` the site of this process. Call it before any thread starts. Creates nothing.
void OpenSite(const std::filesystem::path& folder);

/// "$XDG_DATA_HOME/lumbra", which is also the site until another is opened.
std::filesystem::path DefaultSiteFolder();

/// The open site, as an absolute path.
std::filesystem::path SiteFolder();

// The folders of the open site. Asking for one creates it. The projects lie in the settings.
std::filesystem::path DatabaseFolder();
std::filesystem::path ProjectFolder();
std::filesystem::path SettingsFolder();
std::filesystem::path TemporaryFolder();

/// The folder of the running program.
std::filesystem::path ExecutableFolder();

/// A path as it is stored: relative to the site when it lies inside, else absolute. `SiteFolder() / stored` undoes it.
std::filesystem::path SiteRelativePath(const std::filesystem::path& path);

}  // namespace lumbra
