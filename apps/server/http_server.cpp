#include "apps/server/http_server.h"

// Beast speaks in the standard library's string views.
#define BOOST_BEAST_USE_STD_STRING_VIEW

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <fmt/format.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "platform/object/text.h"

namespace lumbra {
namespace {

namespace beast = boost::beast;
namespace http = boost::beast::http;
using boost::asio::ip::tcp;
using Phase = ConnectionWatch::Phase;

constexpr size_t kMostConnections = 256;
/// A reverse proxy on the same machine is one client too.
constexpr size_t kMostForOneClient = 64;
constexpr size_t kKeptForNewClients = 32;
constexpr std::chrono::seconds kHeadDeadline(5);
constexpr std::chrono::seconds kBodyDeadline(10);
constexpr std::chrono::seconds kSendDeadline(30);
constexpr size_t kLargestHead = 32 << 10;
constexpr size_t kMostHeaderLines = 256;
constexpr size_t kLongestRequestLine = 8 << 10;
constexpr size_t kMostArguments = 256;
constexpr size_t kLargestBody = 1 << 20;
/// How long the open requests may take to finish when the server stops.
constexpr std::chrono::seconds kLongestFarewell(30);
/// How long a refused client's further bytes are read, so that closing does not throw away the answer.
constexpr std::chrono::milliseconds kLongestLinger(1000);

using AddressList = std::unique_ptr<addrinfo, decltype(&freeaddrinfo)>;
using Parser = http::request_parser<http::string_body>;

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

std::string ClientOf(const sockaddr_storage& peer) {
  char host[NI_MAXHOST] = "";
  getnameinfo(reinterpret_cast<const sockaddr*>(&peer), sizeof peer, host, sizeof host, nullptr, 0, NI_NUMERICHOST);
  return host;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

/// "%XX" becomes its byte; in arguments "+" becomes a space as well. Anything else stays as it is.
std::string Unescape(std::string_view text, bool plus_is_space) {
  std::string plain;
  for (size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '%' && at + 2 < text.size() && HexDigit(text[at + 1]) >= 0 && HexDigit(text[at + 2]) >= 0) {
      plain += static_cast<char>(HexDigit(text[at + 1]) * 16 + HexDigit(text[at + 2]));
      at += 2;
    } else {
      plain += plus_is_space && text[at] == '+' ? ' ' : text[at];
    }
  }
  return plain;
}

/// Nothing when there are too many.
std::optional<std::map<std::string, std::string, std::less<>>> ArgumentsOf(std::string_view query) {
  std::map<std::string, std::string, std::less<>> arguments;
  if (query.empty()) return arguments;
  const std::vector<std::string> pieces = Split(query, '&');
  if (pieces.size() >= kMostArguments) return std::nullopt;
  for (const std::string_view piece : pieces) {
    if (piece.empty()) continue;
    const size_t equals = std::min(piece.find('='), piece.size());
    arguments[Unescape(piece.substr(0, equals), true)] =
        Unescape(piece.substr(std::min(equals + 1, piece.size())), true);
  }
  return arguments;
}

/// The request as the responder takes it; nothing when it has too many arguments.
std::optional<HttpRequest> RequestOf(http::request<http::string_body>& message) {
  const std::string_view target = message.target();
  const size_t question = std::min(target.find('?'), target.size());
  std::optional arguments = ArgumentsOf(target.substr(std::min(question + 1, target.size())));
  if (!arguments) return std::nullopt;
  return HttpRequest{std::string(message.method_string()), Unescape(target.substr(0, question), false),
                     std::move(*arguments), std::move(message.body())};
}

size_t RequestLineLength(const http::request<http::string_body>& head) {
  return head.method_string().size() + 1 + head.target().size() + std::string_view(" HTTP/1.1").size();
}

/// Whether the request line that the parser refused names a version of HTTP, only another one than ours.
bool NamesAnotherVersion(const beast::flat_buffer& buffer) {
  const std::string_view bytes(static_cast<const char*>(buffer.data().data()), buffer.size());
  const std::string_view line = bytes.substr(0, bytes.find("\r\n"));
  constexpr std::string_view kVersion = "HTTP/1.1";
  if (line.size() < kVersion.size() + 1 || line[line.size() - kVersion.size() - 1] != ' ') return false;
  const std::string_view version = line.substr(line.size() - kVersion.size());
  return version.starts_with("HTTP/") && std::isdigit(static_cast<uint8_t>(version[5])) && version[6] == '.' &&
         std::isdigit(static_cast<uint8_t>(version[7]));
}

bool IsGone(const beast::error_code& error) {
  return error == http::error::end_of_stream || error == http::error::partial_message ||
         error.category() != http::make_error_code(http::error::end_of_stream).category();
}

/// The status for a request that the parser did not take; nothing when the client went away.
std::optional<HttpResponse::Status> RefusalOf(const beast::error_code& error, const Parser& parser,
                                              const beast::flat_buffer& buffer) {
  if (error == http::error::header_limit) {
    // The parser takes the request line as soon as it ends, and the rest of the head only once it is whole.
    const bool has_line = !parser.get().target().empty();
    return !has_line || RequestLineLength(parser.get()) > kLongestRequestLine ? HttpResponse::kLineTooLong
                                                                              : HttpResponse::kHeadTooLarge;
  }
  if (error == http::error::body_limit) return HttpResponse::kTooLarge;
  if (error == http::error::bad_version && NamesAnotherVersion(buffer)) return HttpResponse::kVersionNotSupported;
  if (IsGone(error)) return std::nullopt;
  return HttpResponse::kBadRequest;
}

/// What the head of a request asks that the server does not take.
HttpResponse::Status RefusalOf(const Parser& parser, size_t head_size) {
  const http::request<http::string_body>& head = parser.get();
  if (RequestLineLength(head) > kLongestRequestLine) return HttpResponse::kLineTooLong;
  // The parser's own limit is not measured on the whole head.
  if (head_size > kLargestHead || static_cast<size_t>(std::distance(head.begin(), head.end())) > kMostHeaderLines)
    return HttpResponse::kHeadTooLarge;
  // The parser decodes chunks, and takes no other coding.
  const bool has_coding = head.count(http::field::transfer_encoding) > 0;
  if (has_coding && !(parser.chunked() && beast::iequals(Trim(head[http::field::transfer_encoding]), "chunked")))
    return HttpResponse::kNotImplemented;
  return HttpResponse::kOk;
}

/// Reads on for a while whatever more the client sends, so that it takes the answer before the connection closes.
void Linger(int socket) {
  shutdown(socket, SHUT_WR);
  const auto until = std::chrono::steady_clock::now() + kLongestLinger;
  for (char discarded[1 << 14]; std::chrono::steady_clock::now() < until;) {
    pollfd waiting{.fd = socket, .events = POLLIN};
    if (poll(&waiting, 1, 100) < 0) return;
    if (waiting.revents == 0) continue;
    const ssize_t size = recv(socket, discarded, sizeof discarded, MSG_DONTWAIT);
    if (size == 0 || (size < 0 && errno != EAGAIN && errno != EINTR)) return;
  }
}

/// False when the client is gone.
bool Send(tcp::socket& socket, HttpResponse& answer, bool head_only, bool keep_open) {
  http::response<http::string_body> response(static_cast<http::status>(answer.status), 11);
  response.set(http::field::content_type, answer.content_type);
  response.keep_alive(keep_open);
  response.body() = std::move(answer.body);
  response.prepare_payload();
  beast::error_code error;
  http::response_serializer<http::string_body> serializer(response);
  if (head_only) {
    http::write_header(socket, serializer, error);
  } else {
    http::write(socket, serializer, error);
  }
  return !error;
}

}  // namespace

HttpServer::HttpServer(std::string_view address, Responder responder)
    : responder_(std::move(responder)),
      watch_({.head_deadline = kHeadDeadline,
              .body_deadline = kBodyDeadline,
              .send_deadline = kSendDeadline,
              .most_connections = kMostConnections,
              .most_for_one_client = kMostForOneClient,
              .kept_free = kKeptForNewClients}) {
  const size_t colon = std::min(address.rfind(':'), address.size());
  const std::string_view host = address.substr(0, colon);
  const AddressList resolved = Resolve(host, TrimLeft(address.substr(colon), ":"));

  listener_ = socket(resolved->ai_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const uint16_t port = listener_ < 0 ? 0 : Listen(listener_, *resolved);
  if (port == 0) {
    const std::string why = std::strerror(errno);
    if (listener_ >= 0) close(listener_);
    throw std::runtime_error(
        fmt::format("Cannot listen on {}: {}. Choose another address with --listen.", address, why));
  }
  url_ = fmt::format("http://{}:{}", host, port);
  acceptor_ = std::thread([this] { Accept(); });
}

HttpServer::~HttpServer() {
  // Wakes the acceptor, and refuses new clients from now on.
  shutdown(listener_, SHUT_RDWR);
  acceptor_.join();
  close(listener_);
  watch_.Stop();
  watch_.AwaitAllClosed(kLongestFarewell);
}

void HttpServer::Accept() {
  for (;;) {
    sockaddr_storage peer{};
    socklen_t size = sizeof peer;
    const int socket = accept4(listener_, reinterpret_cast<sockaddr*>(&peer), &size, SOCK_CLOEXEC);
    if (socket < 0 && (errno == EINTR || errno == ECONNABORTED)) continue;
    if (socket < 0 && (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM)) {
      // Until a connection ends and gives its file back.
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      continue;
    }
    if (socket < 0) return;
    ConnectionWatch::Connection* const watched = watch_.Opened(socket, ClientOf(peer));
    if (!watched) {
      close(socket);
      continue;
    }
    try {
      std::thread([this, socket, watched] {
        Converse(socket, *watched);
        close(socket);
        watch_.Closed(*watched);
      }).detach();
    } catch (const std::system_error&) {  // No thread to be had.
      close(socket);
      watch_.Closed(*watched);
    }
  }
}

void HttpServer::Converse(int socket, ConnectionWatch::Connection& watched) {
  boost::asio::io_context context;
  tcp::socket stream(context);
  beast::error_code error;
  sockaddr_storage own{};
  socklen_t size = sizeof own;
  getsockname(socket, reinterpret_cast<sockaddr*>(&own), &size);
  stream.assign(own.ss_family == AF_INET6 ? tcp::v6() : tcp::v4(), dup(socket), error);
  if (error) return;
  const int option = 1;
  setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &option, sizeof option);

  beast::flat_buffer buffer;
  const auto refuse = [&](HttpResponse::Status status) {
    watch_.Enter(watched, Phase::kWorking);
    HttpResponse answer = responder_({.refused = status});
    watch_.Enter(watched, Phase::kSending);
    if (Send(stream, answer, false, false)) Linger(socket);
  };

  for (;;) {
    watch_.Enter(watched, Phase::kHead);
    Parser parser;
    parser.header_limit(kLargestHead);
    parser.body_limit(kLargestBody);
    const size_t head_size = http::read_header(stream, buffer, parser, error);
    if (error) {
      if (const std::optional<HttpResponse::Status> status = RefusalOf(error, parser, buffer)) refuse(*status);
      return;
    }
    if (const HttpResponse::Status status = RefusalOf(parser, head_size); status != HttpResponse::kOk)
      return refuse(status);

    watch_.Enter(watched, Phase::kBody);
    if (beast::iequals(parser.get()[http::field::expect], "100-continue")) {
      http::response<http::empty_body> go_on(http::status::continue_, 11);
      http::write(stream, go_on, error);
    }
    if (!error) http::read(stream, buffer, parser, error);
    if (error) {
      if (const std::optional<HttpResponse::Status> status = RefusalOf(error, parser, buffer)) refuse(*status);
      return;
    }

    watch_.Enter(watched, Phase::kWorking);
    http::request<http::string_body>& message = parser.get();
    const std::optional<HttpRequest> request = RequestOf(message);
    if (!request) return refuse(HttpResponse::kLineTooLong);
    HttpResponse answer = responder_(*request);
    const bool keep_open = message.keep_alive() && !watch_.stopping();
    watch_.Enter(watched, Phase::kSending);
    if (!Send(stream, answer, message.method() == http::verb::head, keep_open) || !keep_open) return;
  }
}

}  // namespace lumbra
