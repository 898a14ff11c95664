#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "apps/server/connection_watch.h"

struct MHD_Daemon;

namespace lumbra {

struct HttpRequest {
  std::string method;
  std::string path;
  std::map<std::string, std::string, std::less<>> query;
  /// Empty when the body was larger than the server takes.
  std::string body;
  bool body_too_large = false;
  /// With either, nothing else of the request is known.
  bool line_too_long = false;
  bool head_too_large = false;
};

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
    kBusy = 503,
  };

  Status status = kOk;
  std::string content_type;
  std::string body;
  /// Kept until the response has been sent, or its client is gone.
  std::shared_ptr<void> held;
};

/// Serves HTTP with a thread for each connection. Connections, those of one client, their idle time, the time until a
/// request's head has arrived and the size of each part of a request are bounded.
class HttpServer {
 public:
  /// Is called on many threads at once, and throws nothing.
  using Responder = std::function<HttpResponse(const HttpRequest&)>;

  /// Starts serving at "HOST:PORT", where port 0 takes any free one. Throws when it cannot.
  HttpServer(std::string_view address, Responder responder);
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;
  /// Takes no more connections, and lets the open requests finish.
  ~HttpServer();

  /// "http://HOST:PORT", with the port that was really taken.
  const std::string& url() const { return url_; }

 private:
  struct Callbacks;

  void CountOpenRequests(int change);

  Responder responder_;
  ConnectionWatch watch_;
  std::mutex mutex_;
  std::condition_variable request_ended_;
  int open_requests_ = 0;
  MHD_Daemon* daemon_ = nullptr;
  std::string url_;
};

}  // namespace lumbra
