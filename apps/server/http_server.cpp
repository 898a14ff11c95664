#include "apps/server/http_server.h"

#include <fmt/format.h>
#include <microhttpd.h>
#include <netdb.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "platform/object/text.h"

namespace lumbra {
namespace {

constexpr unsigned kMostConnections = 256;
/// A reverse proxy on the same machine is one client too.
constexpr unsigned kMostForOneClient = 64;
constexpr unsigned kKeptForNewClients = 32;
constexpr unsigned kIdleSeconds = 30;
constexpr std::chrono::seconds kHeadDeadline(5);
/// The HTTP library keeps a request's head, with a record for each argument and header line, in the memory of its
/// connection, and needs room there to answer. A head that filled it would get the library's own answer, or none at
/// all when it left too little room. The limits below keep any head that is served well within that memory, and one
/// that is too large is answered past the library.
constexpr size_t kConnectionMemory = 128 << 10;
constexpr size_t kLargestHead = 32 << 10;
constexpr size_t kMostHeaderLines = 256;
constexpr size_t kLongestRequestLine = 8 << 10;
constexpr size_t kMostArguments = 256;
constexpr size_t kLargestBody = 1 << 20;
constexpr std::chrono::seconds kLongestFarewell(30);

/// One request on its way through the server.
struct Exchange {
  HttpRequest request;
  HttpResponse response;
};

using AddressList = std::unique_ptr<addrinfo, decltype(&freeaddrinfo)>;

AddressList Resolve(std::string_view host, std::string_view port) {
  const addrinfo hints{.ai_flags = AI_NUMERICSERV, .ai_socktype = SOCK_STREAM};
  addrinfo* found = nullptr;
  const std::optional<int64_t> number = ParseInteger(port);
  if (!number || !std::in_range<uint16_t>(*number) ||
      getaddrinfo(std::string(Trim(host, "[]")).c_str(), std::string(port).c_str(), &hints, &found) != 0) {
    throw std::runtime_error("The address to listen on must be HOST:PORT, such as 127.0.0.1:8080.");
  }
  return {found, freeaddrinfo};
}

MHD_Result KeepQueryValue(void* request, MHD_ValueKind, const char* name, const char* value) {
  static_cast<HttpRequest*>(request)->query[name] = value ? value : "";
  return MHD_YES;
}

void AppendToBody(HttpRequest& request, std::string_view bytes) {
  request.body_too_large = request.body_too_large || request.body.size() + bytes.size() > kLargestBody;
  request.body_too_large ? request.body.clear() : (void)request.body.append(bytes);
}

bool AnnouncesTooLargeBody(MHD_Connection* connection) {
  const char* const length = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH);
  return length && LeadingDouble(length) > kLargestBody;
}

bool IsTooLong(std::string_view request_line) {
  return request_line.size() > kLongestRequestLine ||
         static_cast<size_t>(std::ranges::count(request_line, '&')) >= kMostArguments;
}

bool IsTooLarge(MHD_Connection* connection) {
  const MHD_ConnectionInfo* const head = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_REQUEST_HEADER_SIZE);
  return (head && head->header_size > kLargestHead) ||
         static_cast<size_t>(MHD_get_connection_values(connection, MHD_HEADER_KIND, nullptr, nullptr)) >
             kMostHeaderLines;
}

/// The whole of a response that is sent past the HTTP library.
std::string Format(const HttpResponse& response) {
  return fmt::format("HTTP/1.1 {} {}\r\nContent-Type: {}\r\nContent-Length: {}\r\nConnection: close\r\n\r\n{}",
                     static_cast<unsigned>(response.status), MHD_get_reason_phrase_for(response.status),
                     response.content_type, response.body.size(), response.body);
}

ConnectionWatch::Connection& WatchedOf(MHD_Connection* connection) {
  return *static_cast<ConnectionWatch::Connection*>(
      MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT)->socket_context);
}

/// The body is not copied: the response must last until the request has ended.
MHD_Result Send(MHD_Connection* connection, HttpResponse& response) {
  const std::unique_ptr<MHD_Response, decltype(&MHD_destroy_response)> message(
      MHD_create_response_from_buffer(response.body.size(), response.body.data(), MHD_RESPMEM_PERSISTENT),
      MHD_destroy_response);
  if (!message) return MHD_NO;
  MHD_add_response_header(message.get(), MHD_HTTP_HEADER_CONTENT_TYPE, response.content_type.c_str());
  return MHD_queue_response(connection, response.status, message.get());
}

}  // namespace

struct HttpServer::Callbacks {
  static void OnConnection(void* context, MHD_Connection* connection, void** watched,
                           MHD_ConnectionNotificationCode code) {
    ConnectionWatch& watch = static_cast<HttpServer*>(context)->watch_;
    if (code == MHD_CONNECTION_NOTIFY_STARTED) {
      *watched = watch.Opened(MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD)->connect_fd);
    } else {
      watch.Closed(*static_cast<ConnectionWatch::Connection*>(*watched));
    }
  }

  /// Called when the request line has arrived, before the library looks at its arguments.
  static void* OnRequestLine(void* context, const char* request_line, MHD_Connection* connection) {
    HttpServer& server = *static_cast<HttpServer*>(context);
    if (IsTooLong(request_line)) {
      server.watch_.AnswerAndClose(WatchedOf(connection), Format(server.responder_({.line_too_long = true})));
    }
    return nullptr;
  }

  /// Called when the head has arrived, for each piece of the body, and when the request is complete.
  static MHD_Result OnRequest(void* context, MHD_Connection* connection, const char* path, const char* method,
                              const char* /*version*/, const char* piece, size_t* piece_size, void** slot) {
    HttpServer& server = *static_cast<HttpServer*>(context);
    const bool is_head = *slot == nullptr;
    if (is_head) {
      ConnectionWatch::Connection& watched = WatchedOf(connection);
      if (watched.answered_early) return MHD_NO;
      if (IsTooLarge(connection)) {
        server.watch_.AnswerAndClose(watched, Format(server.responder_({.head_too_large = true})));
        return MHD_NO;
      }
      server.watch_.HeadArrived(watched);
      *slot = std::make_unique<Exchange>(HttpRequest{method, path}).release();
      server.CountOpenRequests(+1);
    }

    auto& [request, response] = *static_cast<Exchange*>(*slot);
    if (is_head) {
      MHD_get_connection_values(connection, MHD_GET_ARGUMENT_KIND, KeepQueryValue, &request);
      request.body_too_large = AnnouncesTooLargeBody(connection);
      if (!request.body_too_large) return MHD_YES;
    } else if (*piece_size > 0) {
      AppendToBody(request, {piece, std::exchange(*piece_size, 0)});
      return MHD_YES;
    }

    response = server.responder_(request);
    return Send(connection, response);
  }

  static void OnRequestEnded(void* context, MHD_Connection* connection, void** slot, MHD_RequestTerminationCode) {
    HttpServer& server = *static_cast<HttpServer*>(context);
    server.watch_.Answered(WatchedOf(connection));
    std::unique_ptr<Exchange> exchange(static_cast<Exchange*>(std::exchange(*slot, nullptr)));
    if (exchange) server.CountOpenRequests(-1);
  }
};

HttpServer::HttpServer(std::string_view address, Responder responder)
    : responder_(std::move(responder)),
      watch_({.head_deadline = kHeadDeadline, .most_connections = kMostConnections, .kept_free = kKeptForNewClients}) {
  const size_t colon = std::min(address.rfind(':'), address.size());
  const std::string_view host = address.substr(0, colon);
  const AddressList resolved = Resolve(host, TrimLeft(address.substr(colon), ":"));

  unsigned flags = MHD_USE_THREAD_PER_CONNECTION | MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_POLL | MHD_USE_ITC;
  if (resolved->ai_family == AF_INET6) flags |= MHD_USE_IPv6;
  // clang-format off
  daemon_ = MHD_start_daemon(flags, 0, nullptr, nullptr, Callbacks::OnRequest, this,
                             MHD_OPTION_NOTIFY_COMPLETED, Callbacks::OnRequestEnded, this,
                             MHD_OPTION_NOTIFY_CONNECTION, Callbacks::OnConnection, this,
                             MHD_OPTION_URI_LOG_CALLBACK, Callbacks::OnRequestLine, this,
                             MHD_OPTION_SOCK_ADDR, resolved->ai_addr,
                             MHD_OPTION_CONNECTION_LIMIT, kMostConnections,
                             MHD_OPTION_PER_IP_CONNECTION_LIMIT, kMostForOneClient,
                             MHD_OPTION_CONNECTION_TIMEOUT, kIdleSeconds,
                             MHD_OPTION_CONNECTION_MEMORY_LIMIT, kConnectionMemory,
                             MHD_OPTION_END);
  // clang-format on
  if (!daemon_) {
    throw std::runtime_error(
        fmt::format("Cannot listen on {}: {}. Choose another address with --listen.", address, std::strerror(errno)));
  }
  url_ = fmt::format("http://{}:{}", host, MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_BIND_PORT)->port);
}

HttpServer::~HttpServer() {
  const MHD_socket listener = MHD_quiesce_daemon(daemon_);
  {
    std::unique_lock lock(mutex_);
    request_ended_.wait_for(lock, kLongestFarewell, [this] { return open_requests_ == 0; });
  }
  MHD_stop_daemon(daemon_);
  close(listener);
}

void HttpServer::CountOpenRequests(int change) {
  const std::lock_guard lock(mutex_);
  open_requests_ += change;
  request_ended_.notify_all();
}

}  // namespace lumbra
