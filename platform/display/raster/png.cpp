#include "platform/display/raster/png.h"

#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/display/raster/image.h"

namespace lumbra {
namespace {

constexpr std::string_view kSignature = "\x89PNG\r\n\x1A\n";
constexpr char kEightBits = 8;
constexpr char kColorWithAlpha = 6;
constexpr char kPaletteColor = 3;
constexpr char kNoFilter = 0;
constexpr int kFastestLevel = 1;
constexpr size_t kLargestPalette = 256;

void AppendBigEndian(std::string& bytes, uint32_t value) {
  for (const int shift : {24, 16, 8, 0}) bytes.push_back(static_cast<char>(value >> shift));
}

void AppendChunk(std::string& file, std::string_view type, std::string_view data) {
  AppendBigEndian(file, data.size());

  const size_t start = file.size();
  file.append(type).append(data);
  AppendBigEndian(file, libdeflate_crc32(0, file.data() + start, file.size() - start));
}

std::string HeaderOf(const Image& image, char bit_depth, char color_type) {
  std::string header;
  AppendBigEndian(header, image.width());
  AppendBigEndian(header, image.height());
  return header.append({bit_depth, color_type, 0, 0, 0});
}

/// Rows with their filter bytes in front, as the file holds them before compression.
struct Rows {
  Rows(size_t row_size, int count)
      : row_size(row_size), count(count), bytes(std::make_unique_for_overwrite<char[]>(size())) {}

  char* row(int y) const { return bytes.get() + y * (row_size + 1); }
  size_t size() const { return (row_size + 1) * count; }

  size_t row_size;
  int count;
  std::unique_ptr<char[]> bytes;
};

void AppendCompressed(std::string& file, const Rows& rows, int level) {
  const std::unique_ptr<libdeflate_compressor, decltype(&libdeflate_free_compressor)> compressor(
      libdeflate_alloc_compressor(level), &libdeflate_free_compressor);
  if (!compressor) throw std::bad_alloc();

  const size_t bound = libdeflate_zlib_compress_bound(compressor.get(), rows.size());
  const auto packed = std::make_unique_for_overwrite<char[]>(bound);
  const size_t packed_size =
      libdeflate_zlib_compress(compressor.get(), rows.bytes.get(), rows.size(), packed.get(), bound);
  AppendChunk(file, "IDAT", {packed.get(), packed_size});
}

/// Unfiltered rows of red, green, blue and alpha.
std::string RgbaPng(const Image& image, int level, ColorChange change = {}) {
  const auto from = std::bit_cast<uint32_t>(change.from);
  const auto to = std::bit_cast<uint32_t>(change.to);
  Rows rows(image.width() * sizeof(Color), image.height());
  for (int y = 0; y < image.height(); ++y) {
    char* row = rows.row(y);
    row[0] = kNoFilter;
    if (rows.row_size > 0) std::memcpy(row + 1, image.row(y), rows.row_size);
    if (from == to) continue;
    for (size_t x = 0; x < rows.row_size; x += sizeof(uint32_t)) {
      uint32_t word;
      std::memcpy(&word, row + 1 + x, sizeof word);
      if (word == from) std::memcpy(row + 1 + x, &to, sizeof to);
    }
  }

  std::string file(kSignature);
  AppendChunk(file, "IHDR", HeaderOf(image, kEightBits, kColorWithAlpha));
  AppendCompressed(file, rows, level);
  AppendChunk(file, "IEND", {});
  return file;
}

/// The colours of an image in the order in which they first appear, each pixel as the number of its colour.
class ColourIndex {
 public:
  /// Nothing when the image has more colours than a palette holds. Pixels of `change.from` count as `change.to`.
  static std::optional<ColourIndex> Of(const Image& image, ColorChange change) {
    ColourIndex index(image.pixels().size(), change);
    if (!index.Number(image.pixels())) return std::nullopt;
    return index;
  }

  const std::vector<Color>& colours() const { return colours_; }
  const uint8_t* numbers() const { return numbers_.get(); }

 private:
  static constexpr size_t kSlots = 1024;  // Four times the palette, so that few colours share a slot.
  static constexpr size_t kBlock = 16;

  ColourIndex(size_t pixels, ColorChange change)
      : from_(std::bit_cast<uint32_t>(change.from)),
        to_(std::bit_cast<uint32_t>(change.to)),
        numbers_(std::make_unique_for_overwrite<uint8_t[]>(pixels)) {
    colours_.reserve(kLargestPalette);
  }

  /// Numbers every pixel; false when there are more colours than a palette holds. Most pixels repeat their
  /// neighbour's colour, and a block of them that all do takes no look-up.
  bool Number(std::span<const Color> pixels) {
    if (pixels.empty()) return true;
    uint32_t last = std::bit_cast<uint32_t>(pixels[0]);
    int number = Find(last);
    uint32_t before = last;  // The colour before the last: thin lines switch between two.
    int number_before = number;

    const auto number_each = [&](std::span<const Color> some, uint8_t* out) {
      for (const Color pixel : some) {
        const auto word = std::bit_cast<uint32_t>(pixel);
        if (word != last && word == before) {
          std::swap(last, before);
          std::swap(number, number_before);
        } else if (word != last) {
          before = std::exchange(last, word);
          number_before = std::exchange(number, Find(word));
          if (number < 0) return false;
        }
        *out++ = static_cast<uint8_t>(number);
      }
      return true;
    };

    uint8_t* out = numbers_.get();
    for (; pixels.size() >= kBlock; pixels = pixels.subspan(kBlock), out += kBlock) {
      uint32_t words[kBlock];
      std::memcpy(words, pixels.data(), sizeof words);
      uint32_t differs = 0;
      for (const uint32_t word : words) differs |= word ^ last;
      if (differs == 0) {
        std::memset(out, number, kBlock);
      } else if (!number_each(pixels.first(kBlock), out)) {
        return false;
      }
    }
    return number_each(pixels, out);
  }

  /// The colour's number, given to it now if it is new; -1 when the palette is full.
  int Find(uint32_t word) {
    if (word == from_) word = to_;
    for (size_t slot = Hash(word);; slot = (slot + 1) % kSlots) {
      if (numbers_of_slots_[slot] == 0) {
        if (colours_.size() == kLargestPalette) return -1;
        keys_[slot] = word;
        colours_.push_back(std::bit_cast<Color>(word));
        numbers_of_slots_[slot] = static_cast<int16_t>(colours_.size());
      }
      if (keys_[slot] == word) return numbers_of_slots_[slot] - 1;
    }
  }

  static size_t Hash(uint32_t word) { return (word * 0x9E3779B1u) >> 22; }

  uint32_t from_;
  uint32_t to_;
  std::vector<Color> colours_;
  std::unique_ptr<uint8_t[]> numbers_;
  std::array<uint32_t, kSlots> keys_{};
  std::array<int16_t, kSlots> numbers_of_slots_{};  ///< The number plus one; 0 for a free slot.
};

/// The fewest bits of 1, 2, 4 or 8 that number so many colours.
char BitsFor(size_t colours) {
  char bits = 1;
  while (colours > size_t{1} << bits) bits *= 2;
  return bits;
}

/// One byte of `Bits`-bit numbers from `count` numbers at most, the first in the highest bits.
template <int Bits>
uint8_t PackByte(const uint8_t* numbers, int count) {
  constexpr int kPerByte = 8 / Bits;
  if constexpr (Bits == 1) {
    if (count == kPerByte) {
      // Gathers bit 0 of each of eight bytes into the top byte, the first byte's highest.
      uint64_t eight;
      std::memcpy(&eight, numbers, sizeof eight);
      return static_cast<uint8_t>((eight * 0x8040201008040201u) >> 56);
    }
  }
  uint8_t byte = 0;
  for (int i = 0; i < kPerByte; ++i) byte |= (i < count ? numbers[i] : 0) << (8 - Bits * (i + 1));
  return byte;
}

/// Packs the numbers of the image's pixels at `Bits` each. The rows stay unfiltered: the first colour, most often a
/// map's background, is number 0, so that blank runs are zeros already, and filters made most files larger.
template <int Bits>
Rows PackedRows(const Image& image, const uint8_t* numbers) {
  constexpr int kPerByte = 8 / Bits;
  const int width = image.width();
  Rows rows((width + kPerByte - 1) / kPerByte, image.height());
  for (int y = 0; y < image.height(); ++y, numbers += width) {
    char* row = rows.row(y);
    row[0] = kNoFilter;
    if constexpr (Bits == 8) {
      std::memcpy(row + 1, numbers, width);
    } else {
      for (size_t x = 0; x < rows.row_size; ++x) {
        const int first = static_cast<int>(x) * kPerByte;
        row[x + 1] = static_cast<char>(PackByte<Bits>(numbers + first, std::min(kPerByte, width - first)));
      }
    }
  }
  return rows;
}

Rows PackedRows(const Image& image, const uint8_t* numbers, char bits) {
  switch (bits) {
    case 1:
      return PackedRows<1>(image, numbers);
    case 2:
      return PackedRows<2>(image, numbers);
    case 4:
      return PackedRows<4>(image, numbers);
    default:
      return PackedRows<8>(image, numbers);
  }
}

std::string PaletteOf(const std::vector<Color>& colours) {
  std::string palette;
  for (const Color colour : colours) {
    palette.append({static_cast<char>(colour.red), static_cast<char>(colour.green), static_cast<char>(colour.blue)});
  }
  return palette;
}

/// The alpha of each colour up to the last that is not opaque, which is all that a reader needs.
std::string TransparencyOf(const std::vector<Color>& colours) {
  std::string alpha;
  for (const Color colour : colours) alpha.push_back(static_cast<char>(colour.alpha));
  while (!alpha.empty() && alpha.back() == '\xFF') alpha.pop_back();
  return alpha;
}

std::string PalettePng(const Image& image, const ColourIndex& index) {
  const char bits = BitsFor(index.colours().size());
  const Rows rows = PackedRows(image, index.numbers(), bits);

  std::string file(kSignature);
  AppendChunk(file, "IHDR", HeaderOf(image, bits, kPaletteColor));
  AppendChunk(file, "PLTE", PaletteOf(index.colours()));
  if (const std::string alpha = TransparencyOf(index.colours()); !alpha.empty()) AppendChunk(file, "tRNS", alpha);
  AppendCompressed(file, rows, kFastestLevel);
  AppendChunk(file, "IEND", {});
  return file;
}

}  // namespace

std::string EncodePng(const Image& image, ColorChange change) {
  // A palette's chunks may outweigh what it saves on a small image, which costs little to encode twice.
  constexpr size_t kSmallImage = 64 * 64;

  const std::optional<ColourIndex> index = ColourIndex::Of(image, change);
  if (!index || index->colours().empty()) return RgbaPng(image, kFastestLevel, change);
  std::string file = PalettePng(image, *index);
  if (image.pixels().size() <= kSmallImage) {
    if (std::string rgba = RgbaPng(image, kFastestLevel, change); rgba.size() < file.size()) return rgba;
  }
  return file;
}

std::string EncodeRgbaPng(const Image& image, int level) { return RgbaPng(image, level); }

}  // namespace lumbra
