#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace Varn::Server {

enum class TraceTypeQ8 : uint8_t {
  Undefined = 0,
  Off = 1,
  Fatal = 2,
  Error = 4,
  Warn = 8,
  Notice = 16,
  Info = 32,
  Debug = 64,
  Verbose = 128,
};

/// Runs on the thread of the call that traces.
using TraceHandlerQ8 = std::function<void(std::string_view text, TraceTypeQ8 type)>;

}  // namespace Varn::Server
