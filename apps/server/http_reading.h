#pragma once

// Beast speaks in the standard library's string views, in every file that includes it.
#define BOOST_BEAST_USE_STD_STRING_VIEW

#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>

#include <optional>
#include <string_view>

#include "apps/server/http_server.h"

namespace lumbra {

/// Reads requests with the limits of each part, and tells what the server refuses of them and why.
using RequestParser = boost::beast::http::request_parser<boost::beast::http::string_body>;

/// A parser for the next request, with the limits of its head and body.
void LimitParser(RequestParser& parser);

/// Whether the head at the start of `bytes` has a header line that goes on from the line before it, which the parser
/// would take as part of that line. `checked` is how far `bytes` has been looked at, and moves on.
bool FoldsALine(std::string_view bytes, size_t& checked);

/// The status for a request that the parser did not take; nothing when the client went away or ran out of time.
std::optional<HttpResponse::Status> RefusalOf(const boost::beast::error_code& error, const RequestParser& parser,
                                              const boost::beast::flat_buffer& buffer);
/// What the head of a request asks that the server does not take; `kOk` when nothing.
HttpResponse::Status RefusalOf(const RequestParser& parser, size_t head_size);

/// Whether the client waits to be told to go on before it sends its body: a request of HTTP/1.1 that has one.
bool AwaitsContinue(const RequestParser& parser);

/// The request as the responder takes it; nothing when it has too many arguments.
std::optional<HttpRequest> RequestOf(boost::beast::http::request<boost::beast::http::string_body>& message);

}  // namespace lumbra
