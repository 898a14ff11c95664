#include "platform/display/raster/png.h"

#include <libdeflate.h>

#include <cstring>
#include <memory>
#include <new>
#include <string_view>

#include "platform/display/raster/image.h"

namespace lumbra {
namespace {

constexpr std::string_view kSignature = "\x89PNG\r\n\x1A\n";
constexpr char kBitsPerChannel = 8;
constexpr char kColorWithAlpha = 6;
constexpr char kNoFilter = 0;
constexpr int kFastestLevel = 1;

void AppendBigEndian(std::string& bytes, uint32_t value) {
  for (const int shift : {24, 16, 8, 0}) bytes.push_back(static_cast<char>(value >> shift));
}

void AppendChunk(std::string& file, std::string_view type, std::string_view data) {
  AppendBigEndian(file, data.size());

  const size_t start = file.size();
  file.append(type).append(data);
  AppendBigEndian(file, libdeflate_crc32(0, file.data() + start, file.size() - start));
}

std::string HeaderOf(const Image& image) {
  std::string header;
  AppendBigEndian(header, image.width());
  AppendBigEndian(header, image.height());
  return header.append({kBitsPerChannel, kColorWithAlpha, 0, 0, 0});
}

/// Rows stay unfiltered: maps are runs of flat colour, which compress as well without.
void AppendPixels(std::string& file, const Image& image) {
  const size_t row_size = image.width() * sizeof(Color);
  const size_t size = (row_size + 1) * image.height();
  const auto rows = std::make_unique_for_overwrite<char[]>(size);
  for (int y = 0; y < image.height() && row_size > 0; ++y) {
    char* row = rows.get() + y * (row_size + 1);
    row[0] = kNoFilter;
    std::memcpy(row + 1, image.row(y), row_size);
  }

  const std::unique_ptr<libdeflate_compressor, decltype(&libdeflate_free_compressor)> compressor(
      libdeflate_alloc_compressor(kFastestLevel), &libdeflate_free_compressor);
  if (!compressor) throw std::bad_alloc();

  const size_t bound = libdeflate_zlib_compress_bound(compressor.get(), size);
  const auto packed = std::make_unique_for_overwrite<char[]>(bound);
  const size_t packed_size = libdeflate_zlib_compress(compressor.get(), rows.get(), size, packed.get(), bound);
  AppendChunk(file, "IDAT", {packed.get(), packed_size});
}

}  // namespace

std::string EncodePng(const Image& image) {
  std::string file(kSignature);
  AppendChunk(file, "IHDR", HeaderOf(image));
  AppendPixels(file, image);
  AppendChunk(file, "IEND", {});
  return file;
}

}  // namespace lumbra
