#pragma once

#include <chrono>
#include <condition_variable>
#include <list>
#include <mutex>
#include <thread>

namespace lumbra {

/// Keeps slow clients from holding the server. A request's head must arrive within a deadline, counted from the
/// connection or from the previous answer, however steadily its bytes trickle in; and when the open connections near
/// their limit, the one that has waited longest for its head makes room for the newest.
///
/// Closing means shutting the socket down: the HTTP library notices, and closes it itself.
class ConnectionWatch {
 public:
  struct Limits {
    std::chrono::milliseconds head_deadline;
    size_t most_connections;
    /// Kept for new clients, out of `most_connections`.
    size_t kept_free;
  };

  /// One open connection, from `Opened` to `Closed`.
  struct Connection {
    int socket;
    std::chrono::steady_clock::time_point awaited_since;
    bool awaits_head = true;
    bool answered_early = false;  ///< Nothing more is to be said on it.
  };

  explicit ConnectionWatch(const Limits& limits);
  ConnectionWatch(const ConnectionWatch&) = delete;
  ConnectionWatch& operator=(const ConnectionWatch&) = delete;

  /// Lives until `Closed`.
  Connection* Opened(int socket);
  void HeadArrived(Connection& connection);
  /// Its next head is awaited from now on.
  void Answered(Connection& connection);
  /// Sends these bytes as the whole answer, and closes the connection.
  void AnswerAndClose(Connection& connection, std::string_view bytes);
  void Closed(const Connection& connection);

 private:
  void CloseLateOnes(const std::stop_token& stop);
  void MakeRoom();
  static void Close(Connection& connection);

  const Limits limits_;
  std::mutex mutex_;
  std::list<Connection> connections_;
  std::condition_variable_any stopping_;
  std::jthread closer_;  // Last, so that it ends before the rest goes.
};

}  // namespace lumbra
