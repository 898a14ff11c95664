// Kills a process again and again while it writes. Each time, the old or the new state must open whole.

#include <gmock/gmock.h>
#include <sys/wait.h>

#include <csignal>
#include <random>
#include <thread>

#include "tests/support/guarded_writes.h"

namespace lumbra {
namespace {

using testing::AnyOf;
using testing::Optional;

constexpr int kDeaths = 200;

/// Writes 0 and 1 in turn, in a child process, and kills it at random moments.
void KillRepeatedly(const GuardedWrite& guarded) {
  ASSERT_NO_FATAL_FAILURE(guarded.prepare());
  const auto start = std::chrono::steady_clock::now();
  guarded.write(1);
  guarded.write(0);
  const auto two_writes = std::chrono::steady_clock::now() - start;

  std::mt19937 random(1);
  for (int death = 0; death < kDeaths && !testing::Test::HasFailure(); ++death) {
    const pid_t child = fork();
    for (int state = 1; child == 0; state = 1 - state) guarded.write(state);

    std::this_thread::sleep_for(two_writes * std::uniform_real_distribution(0.0, 2.0)(random));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_EQ(WTERMSIG(status), SIGKILL);
    EXPECT_THAT(guarded.stored_state(), Optional(AnyOf(0, 1))) << guarded.name << ", death " << death;
  }
  std::printf("%d deaths while %s\n", kDeaths, guarded.name.c_str());
}

class SuddenDeathTest : public testing::TestWithParam<GuardedWrite> {};

TEST_P(SuddenDeathTest, TheOldOrTheNewStateOpensWhole) { KillRepeatedly(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Writes, SuddenDeathTest, testing::ValuesIn(GuardedWrites()), TestNameOf);

}  // namespace
}  // namespace lumbra
