// Lets writes fail as on a full disk. Each must say so, and leave the old state opening whole.

#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "tests/support/guarded_writes.h"

namespace lumbra {
namespace {

/// Runs the write in a child whose files cannot grow past `limit` bytes: writing past it fails as a full disk does.
/// True when the write said that it succeeded.
bool WritesWithFilesLimitedTo(const std::function<bool()>& write, rlim_t limit) {
  const pid_t child = fork();
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limits{limit, limit};
    setrlimit(RLIMIT_FSIZE, &limits);
    _exit(write() ? EXIT_SUCCESS : EXIT_FAILURE);  // The site belongs to the parent, and is removed by it.
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status)) << "The write died of signal " << WTERMSIG(status);
  return WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS;
}

class FullDiskTest : public testing::TestWithParam<GuardedWrite> {};

TEST_P(FullDiskTest, AFailedWriteIsReportedAndLeavesTheOldState) {
  const GuardedWrite& guarded = GetParam();
  ASSERT_NO_FATAL_FAILURE(guarded.prepare());

  // No room at all; room for a part of the new state; room for all of it.
  for (const rlim_t limit :
       {rlim_t{0}, rlim_t{1} << 6, rlim_t{1} << 10, rlim_t{1} << 14, rlim_t{1} << 17, RLIM_INFINITY}) {
    ASSERT_TRUE(guarded.write(1) && guarded.write(0)) << limit;
    ASSERT_EQ(guarded.stored_state(), 0);

    const bool written = WritesWithFilesLimitedTo([&] { return guarded.write(1); }, limit);
    EXPECT_EQ(guarded.stored_state(), written ? 1 : 0) << "room for " << limit << " bytes";
    if (limit == 0 || limit == RLIM_INFINITY) {
      EXPECT_EQ(written, limit != 0) << "room for " << limit << " bytes";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Writes, FullDiskTest, testing::ValuesIn(GuardedWrites()), TestNameOf);

}  // namespace
}  // namespace lumbra
