#pragma once

#include <exception>
#include <string>

#include "platform/geodb/error.h"

// Inside the geodatabase a failure is an exception. Every public operation turns it into its answer.

namespace lumbra::geodb {

using Code = GeodbError::Code;

struct Failure : std::exception {
  explicit Failure(GeodbError what_failed) : error(std::move(what_failed)) {}
  const char* what() const noexcept override { return error.reason.c_str(); }

  GeodbError error;
};

[[noreturn]] void Fail(Code code, std::string reason);
void Record(const Failure& failure);

/// Answers what `work` answers, or true when that is nothing. After a failure it answers the empty value of that type.
template <class Work>
auto Guarded(Work work) {
  using Answer = decltype(work());
  try {
    if constexpr (std::is_void_v<Answer>) {
      work();
      return true;
    } else {
      return work();
    }
  } catch (const Failure& failure) {
    Record(failure);
    return std::conditional_t<std::is_void_v<Answer>, bool, Answer>{};
  }
}

}  // namespace lumbra::geodb
