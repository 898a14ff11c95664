#pragma once

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>

#include <memory>
#include <optional>
#include <thread>

#include "apps/server/connection_watch.h"
#include "apps/server/http_reading.h"

namespace lumbra {

struct HttpServer::Serving {
  Serving(Responder responder, const ConnectionWatch::Limits& limits, size_t threads)
      : responder(std::move(responder)), watch(limits), pool(threads) {}

  Responder responder;
  ConnectionWatch watch;  // Before the context, whose connections leave it as they go.
  boost::asio::io_context context{1};
  boost::asio::executor_work_guard<boost::asio::io_context::executor_type> running{context.get_executor()};
  boost::asio::ip::tcp::acceptor acceptor{context};
  /// Waits before the next connection is taken, while no descriptor is to be had.
  boost::asio::steady_timer pause{context};
  /// Kept so that a newcomer can still be told that the server is busy once the descriptors have run out.
  int spare = -1;
  /// The connections that found no room and are being told so.
  size_t refusing = 0;
  /// The whole answer that the server is busy, made while there are descriptors: sometimes there are none for it.
  std::string busy;
  boost::asio::thread_pool pool;
  std::thread waiter;
};

/// One connection, from its first byte until it is closed: it reads a request with the deadline of each phase, has the
/// pool answer it, sends the answer and reads the next. It lives while an operation of its own is pending, and ends
/// on the thread of the context.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
 public:
  /// Without `watched` the connection found no room, and is only refused.
  HttpSession(boost::asio::ip::tcp::socket socket, HttpServer::Serving& serving, ConnectionWatch::Connection* watched);
  HttpSession(const HttpSession&) = delete;
  HttpSession& operator=(const HttpSession&) = delete;
  ~HttpSession();

  void Start();
  /// Answers the status with our body, and closes the connection once the client has had time to take it.
  void Refuse(HttpResponse::Status status);

 private:
  enum class Then { kReadNext, kClose, kLinger };

  void Enter(ConnectionWatch::Phase phase);
  void ExpireAfter(std::chrono::milliseconds time);
  void ReadHead();
  void ParseHead();
  void CheckHead();
  void ReadBody();
  void Answer();
  void Send(HttpResponse answer, bool head_only, Then then);
  void Linger();
  /// Refuses what the parser did not take; nothing for a client that went away.
  void Fail(const boost::beast::error_code& error);

  boost::asio::ip::tcp::socket socket_;
  /// Shuts the socket down when the phase's time is up, which ends whatever operation waits.
  boost::asio::steady_timer deadline_;
  HttpServer::Serving& serving_;
  ConnectionWatch::Connection* const watched_;
  boost::beast::flat_buffer buffer_;
  std::optional<RequestParser> parser_;
  size_t head_size_ = 0;
  size_t fold_checked_ = 0;
  std::chrono::steady_clock::time_point head_read_;
  std::optional<boost::beast::http::response<boost::beast::http::string_body>> response_;
  std::optional<boost::beast::http::response_serializer<boost::beast::http::string_body>> serializer_;
  std::shared_ptr<void> held_;
};

}  // namespace lumbra
