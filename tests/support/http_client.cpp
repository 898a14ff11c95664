/*
 * Talks HTTP/1.1 over one blocking loopback socket. Get and Post send a request and wait in
 * Receive for its answer; a test can also call Send and Receive itself to split a request.
 * Failures to connect or send are not reported where they happen but show up as a reply with
 * status 0.
 */
#include "tests/support/http_client.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "platform/object/text.h"

namespace lumbra {

HttpClient::HttpClient(std::string_view server_url, std::string_view from)
    : socket_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
  sockaddr_in local{.sin_family = AF_INET};
  inet_pton(AF_INET, std::string(from).c_str(), &local.sin_addr);
  // Port 0 in the local address lets the system pick a free one, so only the address is fixed.
  bind(socket_, reinterpret_cast<const sockaddr*>(&local), sizeof local);

  const auto port = static_cast<uint16_t>(LeadingInteger(server_url.substr(server_url.rfind(':') + 1)));
  const sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
  connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address);
}

HttpClient::~HttpClient() { close(socket_); }

HttpClient::Reply HttpClient::Get(std::string_view path) {
  Send(fmt::format("GET {} HTTP/1.1\r\nHost: localhost\r\n\r\n", path));
  return Receive();
}

HttpClient::Reply HttpClient::Post(std::string_view path, std::string_view body) {
  Send(fmt::format("POST {} HTTP/1.1\r\nHost: localhost\r\nContent-Length: {}\r\n\r\n{}", path, body.size(), body));
  return Receive();
}

// Without MSG_NOSIGNAL, writing to a connection that the server has closed would end the process
// with SIGPIPE.
void HttpClient::Send(std::string_view bytes) { send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

HttpClient::Reply HttpClient::Receive() {
  constexpr std::string_view kEndOfHead = "\r\n\r\n";
  constexpr std::string_view kLength = "Content-Length:";

  std::string bytes;
  for (char buffer[1 << 16];;) {
    const ssize_t size = recv(socket_, buffer, sizeof buffer, 0);
    if (size <= 0) return {};
    bytes.append(buffer, size);

    const size_t head_size = bytes.find(kEndOfHead);
    if (head_size == bytes.npos) continue;
    // Taken anew in each round, because append may move the bytes that the view points to.
    const std::string_view head(bytes.data(), head_size);
    // The name is matched in this exact case. Without it the body counts as empty, and the reply
    // is complete as soon as the head is.
    const size_t body_size =
        Contains(head, kLength) ? LeadingInteger(head.substr(head.find(kLength) + kLength.size())) : 0;
    if (bytes.size() >= head_size + kEndOfHead.size() + body_size) {
      return {LeadingInteger(head.substr(head.find(' '))), bytes.substr(head_size + kEndOfHead.size())};
    }
  }
}

std::string HttpClient::ReceiveUntilClosed(std::chrono::milliseconds patience) {
  // 1500 ms become 1 s and 500000 µs. The limit applies to each recv, not to the whole call, and
  // stays set on the socket; zero would mean no limit.
  const timeval limit{.tv_sec = patience.count() / 1000, .tv_usec = patience.count() % 1000 * 1000};
  setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  std::string bytes;
  char buffer[1 << 16];
  for (ssize_t size; (size = recv(socket_, buffer, sizeof buffer, 0)) > 0;) bytes.append(buffer, size);
  return bytes;
}

bool HttpClient::IsClosed() const {
  // Also when an answer that has not been read came before the end.
  pollfd waiting{.fd = socket_, .events = POLLRDHUP};
  // POLLHUP and POLLERR are reported without being asked for, so only POLLRDHUP stands in events.
  return poll(&waiting, 1, 0) < 0 || (waiting.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

}  // namespace lumbra
