/*
 * Runs each fuzz target over its seeds and over the stored findings whose file names begin with
 * the target's name and a dash.
 */
#include <gtest/gtest.h>

#include "fuzz/fuzz_target.h"
#include "platform/object/object.h"
#include "platform/os/files.h"
#include "tests/support/temporary_site.h"

namespace lumbra {
namespace {

/// Under the sanitizers, getting to the end is most of the test.
TEST(FuzzTargetTest, SeedsAndEarlierFindingsDoNoHarm) {
  for (const FuzzTarget::Entry& entry : FuzzTarget::All()) {
    const TemporarySite site;
    const std::unique_ptr<FuzzTarget> target = entry.create();
    std::vector<std::string> inputs = target->Seeds();
    ASSERT_FALSE(inputs.empty()) << entry.name;
    for (const auto& finding : std::filesystem::directory_iterator(LUMBRA_FINDINGS)) {
      if (finding.path().filename().string().starts_with(entry.name + "-")) inputs.push_back(*ReadFile(finding));
    }

    // Counted once the target and its inputs exist, so a difference at the end comes from the
    // runs.
    const size_t objects = LiveObjectCount();
    for (const std::string& input : inputs) {
      target->Run(input);
      // Half of the input plays a file cut short: 9 bytes become 4.
      target->Run(std::string_view(input).substr(0, input.size() / 2));
    }
    EXPECT_EQ(LiveObjectCount(), objects) << entry.name;
  }
}

}  // namespace
}  // namespace lumbra
