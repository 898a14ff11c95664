#include "apps/server/connection_watch.h"

#include <sys/socket.h>

#include <algorithm>

namespace lumbra {

ConnectionWatch::ConnectionWatch(const Limits& limits) : limits_(limits) {}

ConnectionWatch::Connection* ConnectionWatch::Opened(int socket, std::string client) {
  const std::lock_guard lock(mutex_);
  const auto same_client = [&](const Connection& open) { return !open.closed && open.client == client; };
  if (static_cast<size_t>(std::ranges::count_if(connections_, same_client)) >= limits_.most_for_one_client)
    return nullptr;
  if (connections_.size() + limits_.kept_free >= limits_.most_connections && !MakeRoom() &&
      connections_.size() >= limits_.most_connections) {
    return nullptr;
  }
  return &connections_.emplace_back(Connection{socket, std::move(client)});
}

void ConnectionWatch::Enter(Connection& connection, Phase phase) {
  const std::lock_guard lock(mutex_);
  connection.phase = phase;
  connection.since = Clock::now();
  if (stopping_ && phase == Phase::kHead) Close(connection);
}

bool ConnectionWatch::IsClosed(const Connection& connection) const {
  const std::lock_guard lock(mutex_);
  return connection.closed;
}

void ConnectionWatch::Closed(const Connection& connection) {
  const std::lock_guard lock(mutex_);
  connections_.remove_if([&](const Connection& open) { return &open == &connection; });
  changed_.notify_all();
}

void ConnectionWatch::Stop() {
  const std::lock_guard lock(mutex_);
  stopping_ = true;
  for (Connection& connection : connections_) {
    if (connection.phase == Phase::kHead) Close(connection);
  }
}

bool ConnectionWatch::stopping() const {
  const std::lock_guard lock(mutex_);
  return stopping_;
}

void ConnectionWatch::AwaitAllClosed(std::chrono::milliseconds patience) {
  std::unique_lock lock(mutex_);
  if (!changed_.wait_for(lock, patience, [this] { return connections_.empty(); })) {
    for (Connection& connection : connections_) Close(connection);
    changed_.wait(lock, [this] { return connections_.empty(); });
  }
}

bool ConnectionWatch::MakeRoom() {
  const Clock::time_point now = Clock::now();
  Connection* slowest = nullptr;
  double slowest_part = 0;
  for (Connection& connection : connections_) {
    const double part = UsedPart(connection, now);
    if (!connection.closed && part >= 0 && (!slowest || part > slowest_part)) {
      slowest = &connection;
      slowest_part = part;
    }
  }
  if (slowest) Close(*slowest);
  return slowest != nullptr;
}

double ConnectionWatch::UsedPart(const Connection& connection, Clock::time_point now) const {
  std::chrono::duration<double> deadline{0};
  switch (connection.phase) {
    case Phase::kHead:
      deadline = limits_.head_deadline;
      break;
    case Phase::kBody:
      deadline = limits_.body_deadline;
      break;
    case Phase::kSending:
      deadline = limits_.send_deadline;
      break;
    case Phase::kWorking:
      return -1;
  }
  return std::chrono::duration<double>(now - connection.since) / deadline;
}

void ConnectionWatch::Close(Connection& connection) {
  shutdown(connection.socket, SHUT_RDWR);
  connection.closed = true;
}

}  // namespace lumbra
