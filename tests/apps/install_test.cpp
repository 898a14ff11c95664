/*
 * Installs the build into a folder of the site with cmake and runs what was installed: one program
 * makes a sample site, a second serves its map, a third opens its project on the desktop. The
 * steps build on one another, so most of them are asserted. The helpers read /proc to learn which
 * files a running process has mapped or open, which shows whether its libraries come from the
 * installed tree or still from the build.
 */
#include <gmock/gmock.h>
#include <spawn.h>
#include <sys/wait.h>

#include <csignal>
#include <thread>

#include "platform/object/text.h"
#include "platform/os/files.h"
#include "platform/os/site.h"
#include "tests/support/command.h"
#include "tests/support/server_process.h"

namespace lumbra {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;

/// The files that a process has mapped, one a line.
std::string MappedFiles(pid_t process) { return ReadFile("/proc/" + std::to_string(process) + "/maps").value_or(""); }

bool HasOpen(pid_t process, const fs::path& file) {
  std::error_code error;
  for (const fs::path& descriptor : fs::directory_iterator("/proc/" + std::to_string(process) + "/fd", error)) {
    // A descriptor may close between the listing and this call; the link then reads as an empty
    // path, which equals no file asked for.
    if (fs::read_symlink(descriptor, error) == file) return true;
  }
  return false;
}

/// Waits until the process has a file open; false when it ended first or took too long.
bool AwaitOpen(pid_t process, const fs::path& file) {
  // 300 tries, 50 ms apart, give the process about 15 seconds.
  for (int tries = 0; tries < 300; ++tries) {
    if (HasOpen(process, file)) return true;
    if (int status = 0; waitpid(process, &status, WNOHANG) != 0) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

TEST(InstalledTreeTest, ServesANewSiteAndOpensItOnTheDesktopWithoutTheBuild) {
  const fs::path prefix = SiteFolder() / "installed";
  const CommandResult installed = RunCommand({"cmake", "--install", LUMBRA_BUILD_FOLDER, "--prefix", prefix});
  ASSERT_EQ(installed.exit_code, 0) << installed.output;

  const fs::path site = SiteFolder() / "site";
  const CommandResult made = RunCommand({prefix / "bin/lumbra-site", "--site", site, "--sample", "100"});
  ASSERT_EQ(made.exit_code, 0) << made.output;
  OpenSite(site);

  // The kernel lists mapped files by their resolved paths, so the build's path must be resolved
  // too, or its absence would prove nothing.
  const std::string build = fs::canonical(LUMBRA_BUILD_FOLDER).string();
  {
    const ServerProcess server({}, prefix / "bin/lumbra-server");
    const std::string& output = server.output();
    const size_t address = output.find("/maps/city.png");
    ASSERT_NE(address, output.npos) << output;
    EXPECT_FALSE(server.Picture(output.substr(address, output.find('\n', address) - address)).empty());
    EXPECT_THAT(MappedFiles(server.id()), AllOf(HasSubstr(prefix / "lib/libVarnGSC.so"), Not(HasSubstr(build))));
  }

  const std::string program = prefix / "bin/lumbra-desktop";
  const std::string project = site / "settings/目录系统/city.qelproj";
  // The pointers lead into `program`, `site` and `project`, which must live until the spawn; the
  // null ends the list.
  std::vector<char*> arguments{const_cast<char*>(program.c_str()), const_cast<char*>("--site"),
                               const_cast<char*>(site.c_str()),    const_cast<char*>("-f"),
                               const_cast<char*>(project.c_str()), nullptr};
  pid_t desktop = 0;
  ASSERT_EQ(posix_spawn(&desktop, program.c_str(), nullptr, nullptr, arguments.data(), environ), 0);
  EXPECT_TRUE(AwaitOpen(desktop, fs::canonical(site / "databases/city.hdf"))) << "the project was not opened";
  EXPECT_THAT(MappedFiles(desktop), AllOf(HasSubstr(prefix / "lib/libPluginDravel.so"), Not(HasSubstr(build))));
  kill(desktop, SIGKILL);
  waitpid(desktop, nullptr, 0);
}

}  // namespace
}  // namespace lumbra
