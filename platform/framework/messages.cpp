/*
 * Delivers messages by stepping through a process-wide map of handlers in order of rising ID,
 * taking the lock for each step but not during the call.
 */
#include "platform/framework/messages.h"

#include <map>
#include <mutex>
#include <optional>

namespace lumbra {
namespace {

class Listeners {
 public:
  uint64_t Add(MessageListener::Handler handler) {
    const std::scoped_lock lock(mutex_);
    // IDs start at 1 and are not reused, so map order is the order of joining and 0 can stand for
    // "before the first".
    handlers_.emplace(++last_id_, std::move(handler));
    return last_id_;
  }

  void Remove(uint64_t id) {
    const std::scoped_lock lock(mutex_);
    handlers_.erase(id);
  }

  /// A copy of the first handler after `*id`, so that it runs without the lock and may end its own listener.
  std::optional<MessageListener::Handler> Next(uint64_t* id) {
    const std::scoped_lock lock(mutex_);
    // Searching by ID instead of keeping an iterator lets the walk continue when the last handler
    // has been removed meanwhile. One added during a message gets a higher ID and hears it too.
    const auto next = handlers_.upper_bound(*id);
    if (next == handlers_.end()) return std::nullopt;
    *id = next->first;
    return next->second;
  }

 private:
  std::mutex mutex_;
  std::map<uint64_t, MessageListener::Handler> handlers_;
  uint64_t last_id_ = 0;
};

Listeners& AllListeners() {
  static Listeners listeners;
  return listeners;
}

}  // namespace

void MGR_API_SendMessage(int32_t message, const Variant& argument, int32_t* result) {
  uint64_t id = 0;
  while (const auto handler = AllListeners().Next(&id)) (*handler)(message, argument, result);
}

MessageListener::MessageListener(Handler handler) : id_(AllListeners().Add(std::move(handler))) {}

MessageListener::~MessageListener() { AllListeners().Remove(id_); }

}  // namespace lumbra
