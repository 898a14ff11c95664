#include "platform/os/encoding.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace lumbra {
namespace {

using namespace std::string_view_literals;

bool IsAscii(std::string_view text) {
  return std::ranges::all_of(text, [](char c) { return static_cast<uint8_t>(c) < 0x80; });
}

/// One direction of conversion. It has state, so each thread keeps its own.
class Converter {
 public:
  /// `unit_size` says how much input to pass over where it cannot be converted.
  Converter(const char* from, const char* to, size_t (*unit_size)(std::string_view), std::string_view replacement)
      : handle_(iconv_open(to, from)), unit_size_(unit_size), replacement_(replacement) {}
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  ~Converter() { iconv_close(handle_); }

  std::string operator()(std::string_view input) {
    std::string output;
    while (!input.empty()) {
      char buffer[1024];
      char* in = const_cast<char*>(input.data());
      char* out = buffer;
      size_t in_left = input.size();
      size_t out_left = sizeof buffer;
      const bool stuck = iconv(handle_, &in, &in_left, &out, &out_left) == static_cast<size_t>(-1) && errno != E2BIG;

      output.append(buffer, out);
      input.remove_prefix(input.size() - in_left);
      if (stuck) {
        output += replacement_;
        input.remove_prefix(unit_size_(input));
      }
    }
    return output;
  }

 private:
  iconv_t handle_;
  size_t (*unit_size_)(std::string_view);
  std::string_view replacement_;
};

/// The bytes that a converter wrote in a wide encoding of this machine's byte order.
template <class Unit>
std::basic_string<Unit> AsUnits(const std::string& bytes) {
  std::basic_string<Unit> units(bytes.size() / sizeof(Unit), Unit{});
  std::memcpy(units.data(), bytes.data(), units.size() * sizeof(Unit));
  return units;
}

}  // namespace

size_t FirstCharacterSize(std::string_view text) {
  const auto continues = [&](size_t at) { return at < text.size() && (text[at] & 0xC0) == 0x80; };
  size_t size = 1;
  while ((text[0] & 0xC0) == 0xC0 && size < 4 && continues(size)) ++size;
  return size;
}

std::string ToGbk(std::string_view text) {
  if (IsAscii(text)) return std::string(text);
  thread_local Converter convert("UTF-8", "GBK", FirstCharacterSize, "?");
  return convert(text);
}

std::string ToGbk(std::string_view text, size_t max_bytes) { return ToGbk(CutToGbkSize(text, max_bytes)); }

std::string FromGbk(std::string_view bytes) {
  if (IsAscii(bytes)) return std::string(bytes);
  thread_local Converter convert(
      "GBK", "UTF-8", [](std::string_view) { return size_t{1}; }, "?");
  return convert(bytes);
}

size_t GbkSize(std::string_view text) { return ToGbk(text).size(); }

std::string CutToGbkSize(std::string_view text, size_t max_bytes) {
  // No character is longer in GBK than in UTF-8.
  if (text.size() <= max_bytes) return std::string(text);

  size_t end = 0;
  for (size_t stored = 0; end < text.size();) {
    const std::string_view character = text.substr(end, FirstCharacterSize(text.substr(end)));
    stored += GbkSize(character);
    if (stored > max_bytes) break;
    end += character.size();
  }
  return std::string(text.substr(0, end));
}

std::u16string ToUtf16(std::string_view text) {
  thread_local Converter convert("UTF-8", "UTF-16LE", FirstCharacterSize, "?\0"sv);
  return AsUnits<char16_t>(convert(text));
}

std::u32string ToUtf32(std::string_view text) {
  thread_local Converter convert("UTF-8", "UTF-32LE", FirstCharacterSize, "?\0\0\0"sv);
  return AsUnits<char32_t>(convert(text));
}

std::string FromUtf16(std::u16string_view units) {
  thread_local Converter convert(
      "UTF-16LE", "UTF-8", [](std::string_view) { return sizeof(char16_t); }, "?");
  return convert({reinterpret_cast<const char*>(units.data()), units.size() * sizeof(char16_t)});
}

bool IsUtf8(std::string_view bytes) { return IsAscii(bytes) || FromUtf16(ToUtf16(bytes)) == bytes; }

}  // namespace lumbra
