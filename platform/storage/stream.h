#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/object/unknown.h"

namespace lumbra {

/// Bytes with a position. Records are read and written through "platform/storage/archive.h".
struct IStream : Interface<"0000000C-0000-0000-C000-000000000046"_guid> {
  /// Answers how many bytes were read; fewer than `size` at the end of the stream.
  virtual size_t Read(void* buffer, size_t size) = 0;
  /// Overwrites or extends. Anything but S_OK means that not all bytes were written.
  virtual HRESULT Write(std::string_view bytes) = 0;
  /// The position may lie past the end; a write there fills the gap with zeros.
  virtual void Seek(uint64_t position) = 0;
  virtual uint64_t Position() const = 0;
  virtual uint64_t Size() const = 0;
  /// Cuts, or extends with zeros. The position stays.
  virtual HRESULT SetSize(uint64_t size) = 0;
};

/// A stream in memory, positioned at the start of `bytes`.
Ref<IStream> CreateMemoryStream(std::string bytes = {});

/// All bytes of a stream, wherever its position is. The position stays.
std::string BytesOf(IStream& stream);

}  // namespace lumbra
