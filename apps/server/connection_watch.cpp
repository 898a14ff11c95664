#include "apps/server/connection_watch.h"

#include <sys/socket.h>

#include <algorithm>

namespace lumbra {
namespace {

using Clock = std::chrono::steady_clock;

/// How late a connection may be closed after its deadline.
constexpr std::chrono::milliseconds kLooking(200);

}  // namespace

ConnectionWatch::ConnectionWatch(const Limits& limits)
    : limits_(limits), closer_([this](const std::stop_token& stop) { CloseLateOnes(stop); }) {}

ConnectionWatch::Connection* ConnectionWatch::Opened(int socket) {
  const std::lock_guard lock(mutex_);
  Connection& connection = connections_.emplace_back(Connection{socket, Clock::now()});
  MakeRoom();
  return &connection;
}

void ConnectionWatch::HeadArrived(Connection& connection) {
  const std::lock_guard lock(mutex_);
  connection.awaits_head = false;
}

void ConnectionWatch::Answered(Connection& connection) {
  const std::lock_guard lock(mutex_);
  connection.awaits_head = !connection.answered_early;
  connection.awaited_since = Clock::now();
}

void ConnectionWatch::AnswerAndClose(Connection& connection, std::string_view bytes) {
  const std::lock_guard lock(mutex_);
  // A fresh connection has room for a short answer, so that this neither blocks nor sends only a part.
  send(connection.socket, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
  shutdown(connection.socket, SHUT_WR);
  connection.answered_early = true;
  connection.awaits_head = false;
}

void ConnectionWatch::Closed(const Connection& connection) {
  const std::lock_guard lock(mutex_);
  connections_.remove_if([&](const Connection& open) { return &open == &connection; });
}

void ConnectionWatch::CloseLateOnes(const std::stop_token& stop) {
  std::unique_lock lock(mutex_);
  while (!stop.stop_requested()) {
    stopping_.wait_for(lock, stop, kLooking, [] { return false; });
    const Clock::time_point due = Clock::now() - limits_.head_deadline;
    for (Connection& connection : connections_) {
      if (connection.awaits_head && connection.awaited_since < due) Close(connection);
    }
  }
}

void ConnectionWatch::MakeRoom() {
  if (connections_.size() + limits_.kept_free <= limits_.most_connections) return;
  Connection* longest_waiting = nullptr;
  for (Connection& connection : connections_) {
    if (connection.awaits_head && (!longest_waiting || connection.awaited_since < longest_waiting->awaited_since))
      longest_waiting = &connection;
  }
  if (longest_waiting) Close(*longest_waiting);
}

void ConnectionWatch::Close(Connection& connection) {
  shutdown(connection.socket, SHUT_RDWR);
  connection.awaits_head = false;
}

}  // namespace lumbra
