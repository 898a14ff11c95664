#pragma once

#include <chrono>
#include <condition_variable>
#include <list>
#include <mutex>
#include <string>

namespace lumbra {

/// Keeps slow clients from holding the server. Each phase in which a connection waits for its client has a deadline,
/// however steadily the bytes trickle in: its head, its body, and taking the answer; the connection keeps its own.
/// When the open connections near their limit, the one that has used the largest part of its phase's time is closed
/// to make room for the newest, whatever phase it is in, so that no few clients hold the server.
///
/// Closing means shutting the socket down: the connection notices, and closes it itself after `Closed`.
class ConnectionWatch {
 public:
  using Clock = std::chrono::steady_clock;

  enum class Phase {
    kHead,     ///< From the connection or the previous answer until the head is in.
    kBody,     ///< From the head until the body is in.
    kWorking,  ///< The server's own time, which no client can stretch.
    kSending,  ///< Until the client has taken the answer.
  };

  struct Limits {
    std::chrono::milliseconds head_deadline;
    std::chrono::milliseconds body_deadline;
    std::chrono::milliseconds send_deadline;
    size_t most_connections;
    size_t most_for_one_client;
    /// Kept for new clients, out of `most_connections`.
    size_t kept_free;
  };

  /// One open connection, from `Opened` to `Closed`.
  struct Connection {
    int socket;
    std::string client;
    Phase phase = Phase::kHead;
    Clock::time_point since = Clock::now();
    bool closed = false;
  };

  explicit ConnectionWatch(const Limits& limits);
  ConnectionWatch(const ConnectionWatch&) = delete;
  ConnectionWatch& operator=(const ConnectionWatch&) = delete;

  /// Lives until `Closed`. Null when the client holds its share of the connections already, or no room can be made.
  Connection* Opened(int socket, std::string client);
  void Enter(Connection& connection, Phase phase);
  /// Whether it was shut down to make room, or since the server stops.
  bool IsClosed(const Connection& connection) const;
  /// Once the connection is done with its socket, before it closes it.
  void Closed(const Connection& connection);

  /// From now on a connection that awaits a head is closed: those that wait now, and those that have answered.
  void Stop();
  bool stopping() const;
  const Limits& limits() const { return limits_; }
  /// Waits for every connection to be closed, at most `patience`; then closes the others and waits for them.
  void AwaitAllClosed(std::chrono::milliseconds patience);

 private:
  bool MakeRoom();
  /// The part of its phase's time that the connection has used; below 0 in the server's own time.
  double UsedPart(const Connection& connection, Clock::time_point now) const;
  static void Close(Connection& connection);

  const Limits limits_;
  mutable std::mutex mutex_;
  std::list<Connection> connections_;
  bool stopping_ = false;
  std::condition_variable changed_;
};

}  // namespace lumbra
