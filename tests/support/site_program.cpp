/*
 * Puts the program's path and the site option before the caller's arguments, then runs it.
 */
#include "tests/support/site_program.h"

namespace lumbra {

CommandResult RunSiteProgram(std::vector<std::string> arguments, const std::filesystem::path& site) {
  arguments.insert(arguments.begin(), {ExecutableFolder() / "lumbra-site", "--site", site});
  return RunCommand(arguments);
}

}  // namespace lumbra
