/*
 * Checks that a message reaches its listeners in the order in which they were made.
 */
#include "platform/framework/messages.h"

#include <gmock/gmock.h>

#include <optional>

namespace lumbra {
namespace {

TEST(Messages, ReachListenersInOrderAndOneMayEndAnother) {
  std::vector<int> heard;
  std::optional<MessageListener> second;
  const MessageListener first([&](int32_t message, const Variant&, int32_t* result) {
    heard.push_back(1);
    // Ending the second listener during delivery keeps it from hearing message 2, hence 1, 2 and
    // then 1 alone.
    if (message == 2) second.reset();
    Give(result, 7);
  });
  second.emplace([&](int32_t, const Variant&, int32_t*) { heard.push_back(2); });

  int32_t result = 0;
  MGR_API_SendMessage(1, {}, &result);
  MGR_API_SendMessage(2);

  EXPECT_EQ(result, 7);
  EXPECT_THAT(heard, testing::ElementsAre(1, 2, 1));
}

}  // namespace
}  // namespace lumbra
