#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/os/site.h"
#include "tests/support/command.h"

namespace lumbra {

/// Runs the real site program on a site, by default the test's, with these further arguments, to its end.
CommandResult RunSiteProgram(std::vector<std::string> arguments, const std::filesystem::path& site = SiteFolder());

}  // namespace lumbra
