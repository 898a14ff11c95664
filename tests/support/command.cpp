/*
 * Runs a program through the shell and gathers its output and exit code.
 */
#include "tests/support/command.h"

#include <sys/wait.h>

#include <cstdio>

#include "platform/object/text.h"

namespace lumbra {

CommandResult RunCommand(const std::vector<std::string>& program_and_arguments) {
  std::string line;
  // Single quotes stop the shell from expanding a word; it's becomes 'it'\''s'.
  for (const std::string& word : program_and_arguments) line += "'" + ReplaceAll(word, "'", "'\\''") + "' ";

  CommandResult result;
  FILE* const pipe = popen((line + "2>&1").c_str(), "r");
  if (!pipe) return result;
  for (int c; (c = std::fgetc(pipe)) != EOF;) result.output += static_cast<char>(c);

  const int status = pclose(pipe);
  // Without a normal exit, exit_code stays -1.
  if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
  return result;
}

}  // namespace lumbra
