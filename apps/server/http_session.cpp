#include "apps/server/http_session.h"

#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <sys/socket.h>

#include <utility>

namespace lumbra {
namespace {

namespace beast = boost::beast;
namespace http = boost::beast::http;
using Phase = ConnectionWatch::Phase;

/// How long a refused client's further bytes are read, so that closing does not throw away the answer.
constexpr std::chrono::milliseconds kLongestLinger(1000);
constexpr size_t kReadSize = 1 << 14;
constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";

}  // namespace

HttpSession::HttpSession(boost::asio::ip::tcp::socket socket, HttpServer::Serving& serving,
                         ConnectionWatch::Connection* watched)
    : socket_(std::move(socket)), deadline_(serving.context), serving_(serving), watched_(watched) {
  if (!watched_) ++serving_.refusing;
}

HttpSession::~HttpSession() {
  // The socket closes after this, so that nobody shuts down a descriptor that has been given to another connection.
  if (watched_) {
    serving_.watch.Closed(*watched_);
  } else {
    --serving_.refusing;
  }
}

void HttpSession::Start() {
  beast::error_code ignored;
  socket_.set_option(boost::asio::ip::tcp::no_delay(true), ignored);
  ReadHead();
}

void HttpSession::Enter(Phase phase) {
  if (watched_) serving_.watch.Enter(*watched_, phase);
  const ConnectionWatch::Limits& limits = serving_.watch.limits();
  switch (phase) {
    case Phase::kHead:
      return ExpireAfter(limits.head_deadline);
    case Phase::kBody:
      return ExpireAfter(limits.body_deadline);
    case Phase::kSending:
      return ExpireAfter(limits.send_deadline);
    case Phase::kWorking:
      deadline_.cancel();
      return;
  }
}

void HttpSession::ExpireAfter(std::chrono::milliseconds time) {
  deadline_.expires_after(time);
  deadline_.async_wait([weak = weak_from_this()](const beast::error_code& error) {
    const std::shared_ptr<HttpSession> self = weak.lock();
    // A wait that ended as the next phase began belongs to the phase before.
    if (error || !self || self->deadline_.expiry() > std::chrono::steady_clock::now()) return;
    beast::error_code ignored;
    self->socket_.shutdown(boost::asio::socket_base::shutdown_both, ignored);
  });
}

void HttpSession::ReadHead() {
  Enter(Phase::kHead);
  parser_.emplace();
  LimitParser(*parser_);
  head_size_ = 0;
  fold_checked_ = 0;
  ParseHead();
}

void HttpSession::ParseHead() {
  beast::error_code error = http::error::need_more;
  if (buffer_.size() > 0) {
    const std::string_view bytes(static_cast<const char*>(buffer_.data().data()), buffer_.size());
    if (FoldsALine(bytes, fold_checked_)) return Refuse(HttpResponse::kBadRequest);
    error = {};
    const size_t used = parser_->put(buffer_.data(), error);
    buffer_.consume(used);
    head_size_ += used;
    fold_checked_ -= std::min(used, fold_checked_);
  }
  if (parser_->is_header_done()) return CheckHead();
  if (error && error != http::error::need_more) return Fail(error);
  socket_.async_read_some(buffer_.prepare(kReadSize),
                          [self = shared_from_this()](const beast::error_code& error, size_t size) {
                            self->buffer_.commit(size);
                            if (!error) self->ParseHead();  // Else the client is gone, or its time is up.
                          });
}

void HttpSession::CheckHead() {
  head_read_ = std::chrono::steady_clock::now();
  if (const HttpResponse::Status status = RefusalOf(*parser_, head_size_); status != HttpResponse::kOk)
    return Refuse(status);
  Enter(Phase::kBody);
  if (!AwaitsContinue(*parser_)) return ReadBody();

  boost::asio::async_write(socket_, boost::asio::buffer(kContinue),
                           [self = shared_from_this()](const beast::error_code& error, size_t) {
                             if (!error) self->ReadBody();
                           });
}

void HttpSession::ReadBody() {
  if (parser_->is_done()) return Answer();
  http::async_read(socket_, buffer_, *parser_, [self = shared_from_this()](const beast::error_code& error, size_t) {
    if (error) return self->Fail(error);
    self->Answer();
  });
}

void HttpSession::Answer() {
  Enter(Phase::kWorking);
  http::request<http::string_body>& message = parser_->get();
  std::optional<HttpRequest> request = RequestOf(message);
  if (!request) return Refuse(HttpResponse::kLineTooLong);
  request->begun = head_read_;
  const bool head_only = message.method() == http::verb::head;
  const Then then = message.keep_alive() ? Then::kReadNext : Then::kClose;

  boost::asio::post(
      serving_.pool, [self = shared_from_this(), request = std::move(*request), head_only, then]() mutable {
        try {
          // A connection that was closed meanwhile has nobody to draw for.
          HttpResponse answer = self->watched_ && self->serving_.watch.IsClosed(*self->watched_)
                                    ? HttpResponse{}
                                    : self->serving_.responder(request);
          // The connection ends on the thread of the context, like every other.
          const auto on_context = self->socket_.get_executor();
          boost::asio::post(on_context, [self = std::move(self), answer = std::move(answer), head_only,
                                         then]() mutable { self->Send(std::move(answer), head_only, then); });
        } catch (const std::exception&) {  // No memory to hand the answer on: the connection ends without it.
        }
      });
}

void HttpSession::Send(HttpResponse answer, bool head_only, Then then) {
  if (then == Then::kReadNext && serving_.watch.stopping()) then = Then::kClose;
  Enter(Phase::kSending);
  response_.emplace(static_cast<http::status>(answer.status), 11);
  response_->set(http::field::content_type, answer.content_type);
  response_->keep_alive(then == Then::kReadNext);
  response_->body() = std::move(answer.body);
  response_->prepare_payload();
  held_ = std::move(answer.held);
  serializer_.emplace(*response_);

  const auto sent = [self = shared_from_this(), then](const beast::error_code& error, size_t) {
    self->serializer_.reset();
    self->response_.reset();
    self->held_.reset();
    if (error) return;
    if (then == Then::kReadNext) return self->ReadHead();
    if (then == Then::kLinger) return self->Linger();
    beast::error_code ignored;
    self->socket_.shutdown(boost::asio::socket_base::shutdown_send, ignored);
  };
  if (head_only) {
    http::async_write_header(socket_, *serializer_, sent);
  } else {
    http::async_write(socket_, *serializer_, sent);
  }
}

void HttpSession::Refuse(HttpResponse::Status status) {
  Enter(Phase::kWorking);
  Send(serving_.responder({.refused = status}), false, Then::kLinger);
}

void HttpSession::Linger() {
  beast::error_code ignored;
  socket_.shutdown(boost::asio::socket_base::shutdown_send, ignored);
  if (deadline_.expiry() > std::chrono::steady_clock::now() + kLongestLinger) ExpireAfter(kLongestLinger);
  buffer_.clear();
  socket_.async_read_some(buffer_.prepare(kReadSize),
                          [self = shared_from_this()](const beast::error_code& error, size_t) {
                            if (!error) self->Linger();
                          });
}

void HttpSession::Fail(const beast::error_code& error) {
  if (const std::optional<HttpResponse::Status> status = RefusalOf(error, *parser_, buffer_)) Refuse(*status);
}

}  // namespace lumbra
