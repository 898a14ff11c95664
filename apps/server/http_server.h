#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "apps/server/connection_watch.h"

namespace lumbra {

struct HttpResponse {
  enum Status : unsigned {
    kOk = 200,
    kBadRequest = 400,
    kNotFound = 404,
    kMethodNotAllowed = 405,
    kTooLarge = 413,
    kLineTooLong = 414,
    kHeadTooLarge = 431,
    kInternalError = 500,
    kNotImplemented = 501,
    kBusy = 503,
    kVersionNotSupported = 505,
  };

  Status status = kOk;
  std::string content_type;
  std::string body;
  /// Kept until the response has been sent, or its client is gone.
  std::shared_ptr<void> held;
};

struct HttpRequest {
  std::string method;
  std::string path;
  std::map<std::string, std::string, std::less<>> query;
  std::string body;
  /// Another status than `kOk` when the request was refused before it was read whole: nothing else of it is known.
  HttpResponse::Status refused = HttpResponse::kOk;
};

/// Serves HTTP with a thread for each connection. Connections, those of one client, each part of a request and the
/// time that each phase of a connection takes are bounded.
class HttpServer {
 public:
  /// Is called on many threads at once, and throws nothing.
  using Responder = std::function<HttpResponse(const HttpRequest&)>;

  /// Starts serving at "HOST:PORT", where port 0 takes any free one. Throws when it cannot.
  HttpServer(std::string_view address, Responder responder);
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;
  /// Takes no more connections at once, and lets the requests that are in flight finish.
  ~HttpServer();

  /// "http://HOST:PORT", with the port that was really taken.
  const std::string& url() const { return url_; }

 private:
  void Accept();
  void Converse(int socket, ConnectionWatch::Connection& watched);

  Responder responder_;
  ConnectionWatch watch_;
  int listener_ = -1;
  std::string url_;
  std::thread acceptor_;
};

}  // namespace lumbra
