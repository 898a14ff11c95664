#pragma once

#include <string>
#include <vector>

namespace lumbra {

struct CommandResult {
  int exit_code = -1;
  std::string output;  ///< Standard output and standard error together.
};

/// Runs a program with these arguments to its end.
CommandResult RunCommand(const std::vector<std::string>& program_and_arguments);

}  // namespace lumbra
