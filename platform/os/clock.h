#pragma once

#include <chrono>
#include <ctime>

#include "platform/object/date.h"
#include "platform/os/handler.h"

namespace lumbra {

/// The wall clock in the local time zone.
CivilTime LocalNow();
CivilTime ToLocalTime(std::time_t seconds_since_1970);

/// A clock that only goes forwards, from an arbitrary start. Timers run on it; a test replaces it to drive them.
extern Handler<std::chrono::milliseconds()> TickCount;

}  // namespace lumbra
