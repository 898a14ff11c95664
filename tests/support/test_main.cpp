#include <gmock/gmock.h>

#include <cstdlib>
#include <optional>

#include "tests/support/temporary_site.h"

namespace lumbra {
namespace {

class SitePerTest : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { site_.emplace(); }
  void OnTestEnd(const testing::TestInfo&) override { site_.reset(); }

  std::optional<TemporarySite> site_;
};

}  // namespace
}  // namespace lumbra

int main(int argc, char** argv) {
  // Keeps tests, and the programs that they start, away from the user's screen and key ring.
  setenv("QT_QPA_PLATFORM", "offscreen", /*overwrite=*/0);
  setenv("QT_LOGGING_RULES", "default.warning=false", /*overwrite=*/0);
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", /*overwrite=*/1);

  testing::InitGoogleMock(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(std::make_unique<lumbra::SitePerTest>().release());
  return RUN_ALL_TESTS();
}
