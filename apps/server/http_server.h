#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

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
  /// When its head was read: what the server waits for on its behalf counts from then.
  std::chrono::steady_clock::time_point begun = std::chrono::steady_clock::now();
};

/// Serves HTTP on one thread that waits for every connection at once, and answers on a small pool of threads.
/// Connections, those of one client, each part of a request and the time that each phase of a connection takes are
/// bounded; a connection costs one descriptor. A client that finds no room is told that the server is busy.
class HttpServer {
 public:
  /// Is called on the threads of the pool, many at once, and throws nothing.
  using Responder = std::function<HttpResponse(const HttpRequest&)>;
  /// What the connections of one server share.
  struct Serving;

  /// Starts serving at "HOST:PORT", where port 0 takes any free one. Throws when it cannot.
  HttpServer(std::string_view address, Responder responder);
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;
  /// Stops listening, and lets the requests that are in flight finish.
  ~HttpServer();

  /// "http://HOST:PORT", with the port that was really taken.
  const std::string& url() const { return url_; }

  /// Closes the listening socket and the connections that await a request, at once; the requests in flight go on and
  /// are answered with "Connection: close". For any thread.
  void StopListening();

 private:
  std::unique_ptr<Serving> serving_;
  std::string url_;
};

}  // namespace lumbra
