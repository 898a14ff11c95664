/*
 * Keeps one poll function per thread, which scoped objects replace and put back.
 */
#include "platform/framework/user_break.h"

#include <utility>

namespace lumbra {
namespace {

thread_local std::function<bool()> current_poll;

}  // namespace

bool UserBreak() { return current_poll && current_poll(); }

ScopedUserBreakPoll::ScopedUserBreakPoll(std::function<bool()> poll)
    : previous_(std::exchange(current_poll, std::move(poll))) {}

// Restoring the previous poll lets scopes nest, provided they end in reverse order on their own
// thread.
ScopedUserBreakPoll::~ScopedUserBreakPoll() { current_poll = std::move(previous_); }

}  // namespace lumbra
