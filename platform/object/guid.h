#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lumbra {

/// A 128-bit identifier of a class, an interface or a database. All zero means "none".
struct Guid {
  uint32_t data1 = 0;
  uint16_t data2 = 0;
  uint16_t data3 = 0;
  std::array<uint8_t, 8> data4{};

  /// A new random identifier.
  static Guid Create();

  /// Reads "8-4-4-4-12" hexadecimal digits of either case, with or without braces.
  static constexpr std::optional<Guid> Parse(std::string_view text);

  /// In braces, upper case.
  std::string ToString() const;

  constexpr bool IsNull() const { return *this == Guid{}; }
  friend constexpr auto operator<=>(const Guid&, const Guid&) = default;
};

inline constexpr Guid GUID_NULL{};

constexpr std::optional<Guid> Guid::Parse(std::string_view text) {
  constexpr std::string_view kShape = "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx";
  if (text.starts_with('{') && text.ends_with('}')) text = text.substr(1, text.size() - 2);
  if (text.size() != kShape.size()) return std::nullopt;

  uint64_t halves[2] = {};
  size_t digits = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (kShape[i] == '-') {
      if (c != '-') return std::nullopt;
      continue;
    }
    const size_t digit = std::string_view("0123456789ABCDEF").find(c >= 'a' ? static_cast<char>(c - 'a' + 'A') : c);
    if (digit == std::string_view::npos) return std::nullopt;
    uint64_t& half = halves[digits++ / 16];
    half = half << 4 | digit;
  }

  Guid guid{static_cast<uint32_t>(halves[0] >> 32), static_cast<uint16_t>(halves[0] >> 16),
            static_cast<uint16_t>(halves[0])};
  for (size_t i = 0; i < guid.data4.size(); ++i) guid.data4[i] = static_cast<uint8_t>(halves[1] >> (56 - 8 * i));
  return guid;
}

/// A malformed literal does not compile.
consteval Guid operator""_guid(const char* text, size_t size) { return Guid::Parse({text, size}).value(); }

}  // namespace lumbra
