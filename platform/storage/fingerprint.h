#pragma once

#include <cstdint>
#include <string_view>

namespace lumbra {

/// The 64-bit FNV-1a hash. It shows accidental changes, not deliberate ones.
inline uint64_t Fingerprint(std::string_view bytes) {
  uint64_t hash = 0xCBF29CE484222325;
  for (const char byte : bytes) hash = (hash ^ static_cast<uint8_t>(byte)) * 0x100000001B3;
  return hash;
}

}  // namespace lumbra
