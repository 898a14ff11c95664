#include "platform/os/clock.h"

namespace lumbra {

using namespace std::chrono;

Handler<milliseconds()> TickCount([] { return floor<milliseconds>(steady_clock::now().time_since_epoch()); });

CivilTime LocalNow() {
  const system_clock::time_point now = system_clock::now();
  CivilTime time = ToLocalTime(system_clock::to_time_t(now));
  time.millisecond = static_cast<int>(floor<milliseconds>(now - floor<seconds>(now)).count());
  return time;
}

CivilTime ToLocalTime(std::time_t seconds_since_1970) {
  std::tm local{};
  if (!localtime_r(&seconds_since_1970, &local)) return {};
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

}  // namespace lumbra
