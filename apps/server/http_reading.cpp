#include "apps/server/http_reading.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include "platform/object/text.h"

namespace lumbra {
namespace {

namespace beast = boost::beast;
namespace http = boost::beast::http;

constexpr size_t kLargestHead = 32 << 10;
constexpr size_t kMostHeaderLines = 256;
constexpr size_t kLongestRequestLine = 8 << 10;
constexpr size_t kMostArguments = 256;
constexpr size_t kLargestBody = 1 << 20;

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

/// Nothing when there are too many. An empty piece between two "&" is no argument.
std::optional<std::map<std::string, std::string, std::less<>>> ArgumentsOf(std::string_view query) {
  std::map<std::string, std::string, std::less<>> arguments;
  const std::vector<std::string> pieces = Split(query, '&');
  if (static_cast<size_t>(std::ranges::count_if(pieces, [](const std::string& piece) { return !piece.empty(); })) >=
      kMostArguments) {
    return std::nullopt;
  }
  for (const std::string_view piece : pieces) {
    if (piece.empty()) continue;
    const size_t equals = std::min(piece.find('='), piece.size());
    arguments[Unescape(piece.substr(0, equals), true)] =
        Unescape(piece.substr(std::min(equals + 1, piece.size())), true);
  }
  return arguments;
}

size_t RequestLineLength(const http::request<http::string_body>& head) {
  return head.method_string().size() + 1 + head.target().size() + std::string_view(" HTTP/1.1").size();
}

bool IsNumber(std::string_view text) {
  return !text.empty() && std::ranges::all_of(text, [](char c) { return std::isdigit(static_cast<uint8_t>(c)); });
}

/// Whether the request line that the parser refused names a version of HTTP, only another one than ours.
bool NamesAnotherVersion(const beast::flat_buffer& buffer) {
  const std::string_view bytes(static_cast<const char*>(buffer.data().data()), buffer.size());
  const std::string_view line = bytes.substr(0, bytes.find("\r\n"));
  const size_t space = line.rfind(' ');
  if (space == line.npos || !line.substr(space + 1).starts_with("HTTP/")) return false;
  const std::string_view version = line.substr(space + 1 + std::string_view("HTTP/").size());
  const size_t dot = std::min(version.find('.'), version.size());
  return IsNumber(version.substr(0, dot)) && IsNumber(version.substr(std::min(dot + 1, version.size())));
}

bool IsGone(const beast::error_code& error) {
  return error == http::error::end_of_stream || error == http::error::partial_message ||
         error.category() != http::make_error_code(http::error::end_of_stream).category();
}

}  // namespace

void LimitParser(RequestParser& parser) {
  parser.header_limit(kLargestHead);
  parser.body_limit(kLargestBody);
}

bool FoldsALine(std::string_view bytes, size_t& checked) {
  const size_t head_end = bytes.find("\r\n\r\n");
  const std::string_view head = bytes.substr(0, head_end == bytes.npos ? bytes.size() : head_end + 2);
  // A line break may have come in the bytes before.
  const size_t from = checked < 2 ? 0 : checked - 2;
  checked = head.size();
  for (size_t at = head.find("\r\n", from); at != head.npos && at + 2 < head.size(); at = head.find("\r\n", at + 2)) {
    if (at > 0 && (head[at + 2] == ' ' || head[at + 2] == '\t')) return true;
  }
  return false;
}

std::optional<HttpResponse::Status> RefusalOf(const beast::error_code& error, const RequestParser& parser,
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

HttpResponse::Status RefusalOf(const RequestParser& parser, size_t head_size) {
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

bool AwaitsContinue(const RequestParser& parser) {
  const bool has_body = parser.chunked() || parser.content_length().value_or(0) > 0;
  return parser.get().version() == 11 && has_body &&
         beast::iequals(Trim(parser.get()[http::field::expect]), "100-continue");
}

std::optional<HttpRequest> RequestOf(http::request<http::string_body>& message) {
  const std::string_view target = message.target();
  const size_t question = std::min(target.find('?'), target.size());
  std::optional arguments = ArgumentsOf(target.substr(std::min(question + 1, target.size())));
  if (!arguments) return std::nullopt;
  return HttpRequest{std::string(message.method_string()), Unescape(target.substr(0, question), false),
                     std::move(*arguments), std::move(message.body())};
}

}  // namespace lumbra
