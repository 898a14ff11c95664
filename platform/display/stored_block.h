#pragma once

#include <string_view>

#include "platform/storage/archive.h"

// The display's components are stored one after another in a layer's stream, so each is a block that names itself and
// knows its length. See docs/formats/display.md.

namespace lumbra {

template <class... Fields>
HRESULT SaveBlock(IStream* stream, std::string_view signature, const Fields&... fields) {
  if (!stream) return STG_E_INVALIDPOINTER;
  return WriteFields(*stream, Signature{signature}, CountedText(ToBytes(fields...))) ? S_OK : STG_E_WRITEFAULT;
}

/// S_FALSE for a damaged block, which is passed over, and for bytes that are no such block, which stay unread.
template <class... Fields>
HRESULT LoadBlock(IStream* stream, std::string_view signature, Fields&&... fields) {
  if (!stream) return STG_E_INVALIDPOINTER;

  const uint64_t start = stream->Position();
  std::string content;
  if (!ReadFields(*stream, Signature{signature}) || !ReadFields(*stream, CountedText(content))) {
    stream->Seek(start);
    return S_FALSE;
  }
  return OkOrFalse(Reader(content)(fields...));
}

}  // namespace lumbra
