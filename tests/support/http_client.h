#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace lumbra {

/// One connection to a server on loopback, kept open between requests.
class HttpClient {
 public:
  struct Reply {
    int status = 0;  ///< 0 when the server did not answer.
    std::string body;
  };

  /// Takes the port from "http://127.0.0.1:PORT". Loopback has more addresses to call from than 127.0.0.1.
  explicit HttpClient(std::string_view server_url, std::string_view from = "127.0.0.1");
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;
  ~HttpClient();

  Reply Get(std::string_view path);
  Reply Post(std::string_view path, std::string_view body);

  // The two halves of a request, for sending one in pieces.
  void Send(std::string_view bytes);
  Reply Receive();
  /// All bytes until the server closes the connection, or until it has sent nothing for so long.
  std::string ReceiveUntilClosed(std::chrono::milliseconds patience);
  /// Whether the server has closed the connection, without waiting.
  bool IsClosed() const;

 private:
  int socket_;
};

}  // namespace lumbra
