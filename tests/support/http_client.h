#pragma once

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

  /// Takes the port from "http://127.0.0.1:PORT".
  explicit HttpClient(std::string_view server_url);
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;
  ~HttpClient();

  Reply Get(std::string_view path);
  Reply Post(std::string_view path, std::string_view body);

  // The two halves of a request, for sending one in pieces.
  void Send(std::string_view bytes);
  Reply Receive();

 private:
  int socket_;
};

}  // namespace lumbra
