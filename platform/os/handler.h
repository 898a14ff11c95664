#pragma once

#include <functional>
#include <utility>

namespace lumbra {

template <class Signature>
class Handler;

/// A function that a program or a test may replace. It is how a lower folder reaches what only a higher one can do,
/// such as showing a window. Replace it before any thread starts.
template <class Result, class... Parameters>
class Handler<Result(Parameters...)> {
 public:
  using Function = std::function<Result(Parameters...)>;

  /// Puts the earlier function back when it ends.
  class [[nodiscard]] Replacement {
   public:
    Replacement(Handler& handler, Function function) : handler_(handler), earlier_(handler.Set(std::move(function))) {}
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;
    ~Replacement() { handler_.Set(std::move(earlier_)); }

   private:
    Handler& handler_;
    Function earlier_;
  };

  /// Without a function, a call does nothing and answers the default value.
  explicit Handler(Function function = {}) : function_(std::move(function)) {}

  Result operator()(Parameters... arguments) const {
    return function_ ? function_(std::forward<Parameters>(arguments)...) : Result();
  }

  /// Answers the earlier function.
  Function Set(Function function) { return std::exchange(function_, std::move(function)); }
  Replacement Replace(Function function) { return {*this, std::move(function)}; }

 private:
  Function function_;
};

}  // namespace lumbra
