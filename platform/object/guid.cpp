/*
 * Makes random identifiers and writes identifiers as text in a form that Guid::Parse reads back.
 */
#include "platform/object/guid.h"

#include <fmt/format.h>

#include <random>

namespace lumbra {

Guid Guid::Create() {
  thread_local std::random_device random;
  Guid guid{random(), static_cast<uint16_t>(random()), static_cast<uint16_t>(random())};
  for (uint8_t& byte : guid.data4) byte = static_cast<uint8_t>(random());

  // The version and variant bits that mark a random identifier (RFC 4122).
  guid.data3 = (guid.data3 & 0x0FFF) | 0x4000;
  // The top two bits become 10, so 0xFF turns into 0xBF and 0x12 into 0x92.
  guid.data4[0] = (guid.data4[0] & 0x3F) | 0x80;
  return guid;
}

std::string Guid::ToString() const {
  // Doubled braces print as one literal brace.
  return fmt::format("{{{:08X}-{:04X}-{:04X}-{:02X}{:02X}-{:02X}}}", data1, data2, data3, data4[0], data4[1],
                     fmt::join(data4.begin() + 2, data4.end(), ""));
}

}  // namespace lumbra
