#include "apps/server/http_server.h"

#include <boost/asio/post.hpp>
#include <fcntl.h>
#include <fmt/format.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <future>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "apps/server/http_session.h"
#include "platform/object/text.h"

namespace lumbra {
namespace {

namespace http = boost::beast::http;
using boost::asio::ip::tcp;
using Serving = HttpServer::Serving;

const ConnectionWatch::Limits kLimits{.head_deadline = std::chrono::seconds(5),
                                      .body_deadline = std::chrono::seconds(10),
                                      .send_deadline = std::chrono::seconds(30),
                                      .most_connections = 256,
                                      // A reverse proxy on the same machine is one client too.
                                      .most_for_one_client = 64,
                                      .kept_free = 32};
/// How long the open requests may take to finish when the server stops.
constexpr std::chrono::seconds kLongestFarewell(30);
/// Refused clients that are given time to take their answer; the others are told at once.
constexpr size_t kMostRefusing = 64;
/// How long to wait for a descriptor when there is none to be had.
constexpr std::chrono::milliseconds kDescriptorPause(10);

size_t DrawingThreads() { return std::max(8u, std::thread::hardware_concurrency()); }

using AddressList = std::unique_ptr<addrinfo, decltype(&freeaddrinfo)>;

AddressList Resolve(std::string_view host, std::string_view port) {
  const addrinfo hints{.ai_flags = AI_NUMERICSERV | AI_PASSIVE, .ai_socktype = SOCK_STREAM};
  addrinfo* found = nullptr;
  const std::optional<int64_t> number = ParseInteger(port);
  if (!number || !std::in_range<uint16_t>(*number) ||
      getaddrinfo(std::string(Trim(host, "[]")).c_str(), std::string(port).c_str(), &hints, &found) != 0) {
    throw std::runtime_error("The address to listen on must be HOST:PORT, such as 127.0.0.1:8080.");
  }
  return {found, freeaddrinfo};
}

/// Answers the port that was taken.
uint16_t Listen(int listener, const addrinfo& address) {
  const int yes = 1;
  setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  if (bind(listener, address.ai_addr, address.ai_addrlen) != 0 || listen(listener, SOMAXCONN) != 0) return 0;
  sockaddr_storage bound{};
  socklen_t size = sizeof bound;
  getsockname(listener, reinterpret_cast<sockaddr*>(&bound), &size);
  return ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<const sockaddr_in6&>(bound).sin6_port
                                           : reinterpret_cast<const sockaddr_in&>(bound).sin_port);
}

int OpenSpare() { return open("/dev/null", O_RDONLY | O_CLOEXEC); }

std::string BusyAnswerOf(const HttpServer::Responder& responder) {
  const HttpResponse answer = responder({.refused = HttpResponse::kBusy});
  http::response<http::string_body> response(static_cast<http::status>(answer.status), 11);
  response.set(http::field::content_type, answer.content_type);
  response.keep_alive(false);
  response.body() = answer.body;
  response.prepare_payload();
  std::ostringstream bytes;
  bytes << response;
  return bytes.str();
}

/// Without waiting for the client to take it; the caller closes the socket.
void TellBusyAtOnce(const Serving& serving, int client) {
  send(client, serving.busy.data(), serving.busy.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
  shutdown(client, SHUT_WR);
}

/// Tells the next client in the queue that the server is busy, with the descriptor kept for that. False when there was
/// none to take.
bool TellBusyWithSpare(Serving& serving) {
  if (serving.spare < 0) serving.spare = OpenSpare();
  if (serving.spare < 0) return false;
  close(std::exchange(serving.spare, -1));
  const int client = accept4(serving.acceptor.native_handle(), nullptr, nullptr, SOCK_CLOEXEC);
  if (client >= 0) {
    TellBusyAtOnce(serving, client);
    close(client);
  }
  serving.spare = OpenSpare();
  return client >= 0;
}

void AcceptNext(Serving& serving);

void Welcome(Serving& serving, tcp::socket socket) {
  boost::system::error_code error;
  const tcp::endpoint peer = socket.remote_endpoint(error);
  if (error) return;
  ConnectionWatch::Connection* const watched = serving.watch.Opened(socket.native_handle(), peer.address().to_string());
  if (!watched && serving.refusing >= kMostRefusing) return TellBusyAtOnce(serving, socket.native_handle());
  const auto session = std::make_shared<HttpSession>(std::move(socket), serving, watched);
  if (watched) {
    session->Start();
  } else {
    session->Refuse(HttpResponse::kBusy);
  }
}

void OnAccepted(Serving& serving, const boost::system::error_code& error, tcp::socket socket) {
  if (!serving.acceptor.is_open()) return;
  const bool out_of_descriptors =
      error == boost::asio::error::no_descriptors || error == boost::system::errc::too_many_files_open_in_system ||
      error == boost::asio::error::no_buffer_space || error == boost::asio::error::no_memory;
  if (out_of_descriptors && !TellBusyWithSpare(serving)) {
    // Until a connection ends and gives its descriptor back.
    serving.pause.expires_after(kDescriptorPause);
    serving.pause.async_wait([&serving](const boost::system::error_code& stopped) {
      if (!stopped) AcceptNext(serving);
    });
    return;
  }
  try {
    if (!error) Welcome(serving, std::move(socket));
  } catch (const std::exception&) {  // No memory for this connection; the next may find some.
  }
  AcceptNext(serving);
}

void AcceptNext(Serving& serving) {
  serving.acceptor.async_accept([&serving](const boost::system::error_code& error, tcp::socket socket) {
    OnAccepted(serving, error, std::move(socket));
  });
}

/// One connection's failure, such as no memory for it, ends that connection and never the server.
void RunContext(Serving& serving) {
  for (;;) {
    try {
      serving.context.run();
      return;
    } catch (const std::exception&) {
    }
  }
}

}  // namespace

HttpServer::HttpServer(std::string_view address, Responder responder)
    : serving_(std::make_unique<Serving>(std::move(responder), kLimits, DrawingThreads())) {
  const size_t colon = std::min(address.rfind(':'), address.size());
  const std::string_view host = address.substr(0, colon);
  const AddressList resolved = Resolve(host, TrimLeft(address.substr(colon), ":"));

  const int listener = socket(resolved->ai_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  const uint16_t port = listener < 0 ? 0 : Listen(listener, *resolved);
  if (port == 0) {
    const std::string why = std::strerror(errno);
    if (listener >= 0) close(listener);
    throw std::runtime_error(
        fmt::format("Cannot listen on {}: {}. Choose another address with --listen.", address, why));
  }
  url_ = fmt::format("http://{}:{}", host, port);
  serving_->acceptor.assign(resolved->ai_family == AF_INET6 ? tcp::v6() : tcp::v4(), listener);
  serving_->spare = OpenSpare();
  serving_->busy = BusyAnswerOf(serving_->responder);
  AcceptNext(*serving_);
  serving_->waiter = std::thread([serving = serving_.get()] { RunContext(*serving); });
}

HttpServer::~HttpServer() {
  StopListening();
  serving_->watch.AwaitAllClosed(kLongestFarewell);
  serving_->running.reset();
  serving_->waiter.join();
  serving_->pool.join();
  if (serving_->spare >= 0) close(serving_->spare);
}

void HttpServer::StopListening() {
  std::promise<void> stopped;
  boost::asio::post(serving_->context, [&] {
    boost::system::error_code ignored;
    serving_->acceptor.close(ignored);
    serving_->pause.cancel();
    serving_->watch.Stop();
    stopped.set_value();
  });
  stopped.get_future().wait();
}

}  // namespace lumbra
